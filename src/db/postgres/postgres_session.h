#pragma once

// One libpq connection and what the statements on it share: running a text with its binds,
// the transaction, the count of commits.

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korva::db::postgres {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

using BindTexts = std::vector<std::optional<std::string>>;
// pg_type OIDs of the binds, for a text whose binds the server cannot type from where they
// stand (SELECT :x FROM DUAL).
using BindTypes = std::vector<unsigned>;

class PostgresSession {
  public:
    explicit PostgresSession(PGconn* connection) : connection_(connection) {}
    ~PostgresSession();
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    // Runs one statement with its binds (text, or null). Inside a transaction a failing
    // statement undoes only itself, as in Oracle: the transaction goes on (PostgreSQL would
    // abort it, so each statement runs behind a savepoint).
    // A text the server cannot type a bind of is run again with `types`.
    Result run(const std::string& sql, const BindTexts& binds, const BindTypes& types = {});
    // The columns a text would return, without running it.
    Result describe(const std::string& sql, int bindCount);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    std::uint64_t commits() const { return commits_; }

    PGconn* handle() const { return connection_; }
    // Statements without binds or rows, as one text (the session's own set-up).
    void script(const char* sql) { command(sql); }

  private:
    template <typename Work>
    Result guarded(Work&& work);
    void command(const char* sql);
    Result checked(PGresult* result);

    PGconn* connection_;
    std::uint64_t commits_ = 0;
};

}  // namespace korva::db::postgres
