#pragma once

// The driver interface: the only place where the data-access layer meets a
// database engine. Statements are sent in the ERP's (Oracle) dialect; a driver
// translates them for its engine as it needs. Errors are DatabaseError with the
// engine's own message.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::db {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ColumnInfo {
    std::string name;          // as the statement names it (alias or column), case kept
    std::string declaredType;  // e.g. "NUMBER(10,2)", "VARCHAR2(60)", "DATE"; empty for expressions
    int precision = -1;        // -1 when the declared type gives none
    int scale = -1;
    DataType type = DataType::Unknown;  // mapped from declaredType by mapDeclaredType
};

// NUMBER(p,s) / VARCHAR2(n) / DATE / CLOB → the delivered type (see value.h).
DataType mapDeclaredType(std::string_view declaredType, int* precision = nullptr,
                         int* scale = nullptr);

class DriverStatement {
public:
    virtual ~DriverStatement() = default;

    // Bind variables as the text names them (":CODIGO_EMPRESA" → "CODIGO_EMPRESA",
    // ":1" → "1"), each once, in order of first appearance.
    virtual const std::vector<std::string>& parameterNames() const = 0;
    // Names match without regard to case. Binding an unknown name is an error.
    virtual void bind(std::string_view name, const Value& value) = 0;
    virtual void clearBindings() = 0;

    // Runs the statement (first call) or advances; true while a row is available.
    virtual bool step() = 0;
    // Ready to run again with the same or new bindings.
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    virtual const ColumnInfo& column(int index) const = 0;
    // Value of a column of the current row, converted to the column's delivered type
    // where it has one (DATE columns come back as DateTime).
    virtual Value value(int index) const = 0;

    // Rows changed by the last INSERT/UPDATE/DELETE.
    virtual std::int64_t rowsAffected() const = 0;

    // The text as the engine runs it, when the driver translates (for the SQL trace);
    // empty when the driver sends the text unchanged.
    virtual std::string translatedSql() const { return {}; }
};

struct ConnectParams {
    std::string database;  // the "SERVER NAME" of the settings
    std::string user;
    std::string password;
    std::map<std::string, std::string> extra;  // further connection parameters
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;

    virtual std::unique_ptr<DriverStatement> prepare(std::string_view sql) = 0;

    // Transactions. A COMMIT inside a PL/SQL block ends an open transaction: inTransaction()
    // then answers false, and commit()/rollback() without a transaction do nothing.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Transactions this connection ended by COMMIT so far (commit(), a COMMIT statement or
    // a block's COMMIT): tells a transaction a block committed from one rolled back behind
    // the caller's back. A driver that cannot tell answers 0, and every transaction that
    // ends behind the caller's back then counts as rolled back.
    virtual std::uint64_t commitCount() const { return 0; }

    virtual void close() = 0;
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual std::string name() const = 0;
    // Opens a connection; fails with DatabaseError on a wrong user or password.
    virtual std::unique_ptr<DriverConnection> connect(const ConnectParams& params) = 0;
};

// Drivers register themselves by name; connections name the driver they use.
void registerDriver(std::shared_ptr<Driver> driver);
std::shared_ptr<Driver> findDriver(std::string_view name);

}  // namespace korva::db
