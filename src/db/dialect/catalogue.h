#pragma once

// What the translation may ask of the database it translates for: the declared type of a
// column and whether it can hold null. The server that runs the statements supplies it;
// without one, columns are typed by their values at run time.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korva::db::dialect {

// The Oracle type of a translated expression, where the translation can tell it.
enum class OracleType { Unknown, Number, Date, Text };

struct ColumnFacts {
    OracleType type = OracleType::Unknown;
    bool notNull = false;  // declared NOT NULL or part of the primary key
};

class Catalogue {
  public:
    virtual ~Catalogue() = default;

    // Tables are named as the translation names them in SQLite ("KORVA_VEN.PARAMETROS",
    // "DUAL"). A table the catalogue does not hold (a view, a name of a WITH) is unknown,
    // and so are its columns.
    virtual bool holdsTable(std::string_view table) const = 0;
    // nullopt when the table has no such column or is not held.
    virtual std::optional<ColumnFacts> column(std::string_view table,
                                              std::string_view column) const = 0;

    // Translations made with these facts are kept under this key: a catalogue whose facts
    // may have changed (a table created or altered) answers a new one.
    virtual std::uint64_t cacheKey() const = 0;
};

// The Oracle type of a declared column type: NUMBER(10) → Number, VARCHAR2(30) → Text.
OracleType oracleTypeOfDeclared(std::string_view declaredType);

}  // namespace korva::db::dialect
