#include "db/postgres/postgres_session.h"

#include "db/driver.h"
#include "db/postgres/postgres_errors.h"
#include "db/sql_trace.h"

namespace korva::db::postgres {
namespace {

constexpr const char* kSavepoint = "SAVEPOINT korva_instrucao";
constexpr const char* kRelease = "RELEASE SAVEPOINT korva_instrucao";
constexpr const char* kUndo = "ROLLBACK TO SAVEPOINT korva_instrucao";

// A transaction's start or end, in the SQL trace like the statements sent.
template <typename Run>
void traced(const char* text, Run&& execute) {
    if (!SqlTrace::enabled()) {
        execute();
        return;
    }
    SqlTrace::write(text, text, {});
    try {
        execute();
    } catch (const std::exception& e) {
        SqlTrace::writeError(e.what());
        throw;
    }
}

// The server could not type a bind from where it stands.
class IndeterminateBind : public DatabaseError {
  public:
    using DatabaseError::DatabaseError;
};

// No routine or operator takes the binds as the server typed them (text where they stand
// alone, as in a select list): typed by their values, they may find one.
class UntypedCall : public DatabaseError {
  public:
    using DatabaseError::DatabaseError;
};

constexpr unsigned kTextType = 25;

}  // namespace

PostgresSession::~PostgresSession() {
    PQfinish(connection_);
}

Result PostgresSession::checked(PGresult* raw) {
    Result result(raw);
    const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        if (state && std::string_view(state) == "42P18") {
            throw IndeterminateBind(errorText(connection_, result.get()));
        }
        if (state && std::string_view(state) == "42883") {
            throw UntypedCall(errorText(connection_, result.get()));
        }
        throwError(connection_, result.get());
    }
    return result;
}

void PostgresSession::command(const char* sql) {
    checked(PQexec(connection_, sql));
}

template <typename Work>
Result PostgresSession::guarded(Work&& work) {
    if (!inTransaction()) return checked(work());
    command(kSavepoint);
    try {
        Result result = checked(work());
        command(kRelease);
        return result;
    } catch (...) {
        if (PQtransactionStatus(connection_) == PQTRANS_INERROR) {
            Result undo(PQexec(connection_, kUndo));
            Result release(PQexec(connection_, kRelease));
        }
        throw;
    }
}

Result PostgresSession::run(const std::string& sql, const BindTexts& binds,
                            const BindTypes& types) {
    std::vector<const char*> values;
    values.reserve(binds.size());
    for (const auto& bind : binds) values.push_back(bind ? bind->c_str() : nullptr);
    auto execute = [&](const unsigned* typeList) {
        return guarded([&] {
            return PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), typeList,
                                values.data(), nullptr, nullptr, 0);
        });
    };
    // Texts untyped first: the server converts each as the place it is used needs, as Oracle
    // converts implicitly. A date or a number bound keeps its type (:d + 1 adds a day, a
    // number written to a text column is written as the session writes numbers).
    BindTypes typed(values.size(), 0);
    for (std::size_t i = 0; i < types.size() && i < typed.size(); ++i)
        if (types[i] != kTextType) typed[i] = types[i];
    try {
        return execute(typed.data());
    } catch (const IndeterminateBind&) {
        if (types.size() != values.size()) throw;
        return execute(types.data());
    } catch (const UntypedCall&) {
        if (values.empty() || types.size() != values.size()) throw;
        return execute(types.data());
    }
}

Result PostgresSession::describe(const std::string& sql, int bindCount) {
    // Described at once: the savepoint's release, a simple query, drops the unnamed statement.
    auto prepareAndDescribe = [&](const unsigned* types) {
        return guarded([&] {
            PGresult* prepared = PQprepare(connection_, "", sql.c_str(), bindCount, types);
            if (PQresultStatus(prepared) != PGRES_COMMAND_OK) return prepared;
            PQclear(prepared);
            return PQdescribePrepared(connection_, "");
        });
    };
    try {
        try {
            return prepareAndDescribe(nullptr);
        } catch (const IndeterminateBind&) {
            const BindTypes texts(static_cast<std::size_t>(bindCount), kTextType);
            return prepareAndDescribe(texts.data());
        }
    } catch (const std::exception& e) {
        // Described before it runs, the text would otherwise fail unseen in the trace.
        if (SqlTrace::enabled()) {
            SqlTrace::write("-- descrição das colunas", sql, {});
            SqlTrace::writeError(e.what());
        }
        throw;
    }
}

void PostgresSession::begin() {
    if (!inTransaction()) traced("BEGIN", [&] { command("BEGIN"); });
}

void PostgresSession::commit() {
    if (!inTransaction()) return;
    traced("COMMIT", [&] { command("COMMIT"); });
    ++commits_;
}

void PostgresSession::rollback() {
    if (!inTransaction()) return;
    traced("ROLLBACK", [&] { command("ROLLBACK"); });
}

bool PostgresSession::inTransaction() const {
    return PQtransactionStatus(connection_) != PQTRANS_IDLE;
}

}  // namespace korva::db::postgres
