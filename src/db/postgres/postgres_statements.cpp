/*
 * Turns one translated statement into a DriverStatement that runs on a shared PostgresSession.
 * makeStatement picks the class from the translation's kind. StatementBase keeps the binds under
 * upper-case names and, for each step, builds the bind texts and pg_type OIDs that
 * PostgresSession::run takes. SqlStatement runs its text on the first step() and then walks the
 * rows. BlockStatement runs its steps in order, in a transaction of its own when needed. The role
 * and transaction statements do their one action once per reset().
 */
#include "db/postgres/postgres_statements.h"

#include <algorithm>
#include <map>

#include "db/ascii_case.h"
#include "db/postgres/postgres_driver.h"
#include "db/postgres/postgres_values.h"

namespace korva::db::postgres {
namespace {

// The name is quoted as the caller wrote it, not upper-cased.
[[noreturn]] void unknownParameter(std::string_view name) {
    throw DatabaseError("ORA-01036: nome/número de variável ilegal (" + std::string(name) + ")");
}

// What every kind shares: the binds by upper-case name, the session.
class StatementBase : public DriverStatement {
  public:
    StatementBase(std::shared_ptr<PostgresSession> session,
                  std::shared_ptr<const PgTranslation> translation)
        : session_(std::move(session)), translation_(std::move(translation)) {}

    const std::vector<std::string>& parameterNames() const override {
        return translation_->parameterNames;
    }
    // Names match without regard to ASCII case, and the value is kept under the upper-case form.
    // Binding the same name again replaces the earlier value, and the value is only stored here,
    // to be read when a step runs.
    void bind(std::string_view name, const Value& value) override {
        const std::string wanted = upperAscii(name);
        const auto& known = translation_->parameterNames;
        if (std::none_of(known.begin(), known.end(),
                         [&](const std::string& n) { return upperAscii(n) == wanted; })) {
            unknownParameter(name);
        }
        values_[wanted] = value;
    }
    void clearBindings() override { values_.clear(); }
    // These defaults suit statements that return no rows: SqlStatement overrides the three column
    // members, and every other kind keeps them.
    int columnCount() const override { return 0; }
    const ColumnInfo& column(int) const override {
        throw DatabaseError("ORA-01007: variável fora da lista de seleção");
    }
    Value value(int) const override {
        throw DatabaseError("ORA-01002: extração fora de seqüência");
    }
    std::int64_t rowsAffected() const override { return changes_; }

  protected:
    // The step's binds in the order of $1, $2…; an unbound one is null, as an unassigned
    // bind variable would be.
    BindTexts bindsOf(const PgStep& step) const {
        BindTexts texts;
        texts.reserve(step.binds.size());
        for (const auto& name : step.binds) {
            const auto it = values_.find(name);
            texts.push_back(it == values_.end() ? std::nullopt : bindText(it->second));
        }
        return texts;
    }

    // There is one OID for each name in step.binds, in the same order as bindsOf, with an unbound
    // name typed as an empty Value. The equal sizes matter: run retries with these types only when
    // there are as many types as binds.
    BindTypes typesOf(const PgStep& step) const {
        BindTypes types;
        for (const auto& name : step.binds) {
            const auto it = values_.find(name);
            types.push_back(bindType(it == values_.end() ? Value() : it->second));
        }
        return types;
    }

    Result runStep(const PgStep& step) {
        return session_->run(step.sql, bindsOf(step), typesOf(step));
    }

    // Rows a DML statement changed (a block's SELECT of a routine changes none).
    static std::int64_t changesOf(const PGresult* result) {
        const std::string_view status = PQcmdStatus(const_cast<PGresult*>(result));
        if (!status.starts_with("INSERT") && !status.starts_with("UPDATE") &&
            !status.starts_with("DELETE"))
            return 0;
        const char* count = PQcmdTuples(const_cast<PGresult*>(result));
        return (count && *count) ? std::stoll(count) : 0;
    }

    std::shared_ptr<PostgresSession> session_;
    std::shared_ptr<const PgTranslation> translation_;
    std::map<std::string, Value> values_;
    std::int64_t changes_ = 0;
};

class SqlStatement : public StatementBase {
  public:
    using StatementBase::StatementBase;

    // The first call runs the text. Each call then moves row_ on by one, and it stops at the row
    // count. With two rows the calls return true, true, false, false and so on. Only a COMMAND_OK
    // result counts changed rows; a result with rows counts none.
    bool step() override {
        if (!result_) {
            result_ = runStep(translation_->statement);
            // This has no effect if columnCount() already described the text, so the columns come
            // from a single source.
            readColumns(result_.get());
            row_ = -1;
            changes_ =
                PQresultStatus(result_.get()) == PGRES_COMMAND_OK ? changesOf(result_.get()) : 0;
        }
        if (row_ < PQntuples(result_.get())) ++row_;
        return row_ < PQntuples(result_.get());
    }
    // The next step() runs the text again with the binds as they stand then. The columns stay,
    // because described_ is not cleared.
    void reset() override {
        result_.reset();
        row_ = -1;
        changes_ = 0;
    }
    // The columns are known before the first step: the text is described without running.
    int columnCount() const override {
        // The description is cached on the first call, which is why the const method casts away
        // const. It prepares the text with as many binds as the step has, so no values are needed.
        if (!described_) {
            auto* self = const_cast<SqlStatement*>(this);
            Result description =
                session_->describe(translation_->statement.sql,
                                   static_cast<int>(translation_->statement.binds.size()));
            self->readColumns(description.get());
        }
        return static_cast<int>(columns_.size());
    }
    const ColumnInfo& column(int index) const override {
        // An index outside the columns throws std::out_of_range from at().
        columnCount();
        return columns_.at(static_cast<std::size_t>(index));
    }
    Value value(int index) const override {
        // Before the first row, after the last one, or after reset(), reading a value gives the
        // base class's ORA-01002.
        if (!result_ || row_ < 0 || row_ >= PQntuples(result_.get())) {
            return StatementBase::value(index);
        }
        return columnValue(result_.get(), row_, index, column(index));
    }
    std::string translatedSql() const override { return translation_->statement.sql; }

  private:
    void readColumns(const PGresult* result) {
        if (described_) return;
        columns_.clear();
        for (int i = 0; i < PQnfields(result); ++i) columns_.push_back(columnInfo(result, i));
        described_ = true;
    }

    Result result_;
    int row_ = -1;
    bool described_ = false;
    std::vector<ColumnInfo> columns_;
};

// A block that calls a routine the server lacks fails as Oracle's does: PLS-00201 with the
// routine's Oracle name (schema.pkg__name is SCHEMA.PKG.NAME); any other failure unchanged.
std::string undeclaredRoutine(const std::string& message) {
    // For example, "... [PostgreSQL 42883: function app.pkg__calc(integer) ..." gives the name
    // APP.PKG__CALC, and replacing the first "__" gives APP.PKG.CALC. Only the first "__" is
    // replaced.
    const std::string marker = "[PostgreSQL 42883: function ";
    const auto at = message.find(marker);
    if (at == std::string::npos) return message;
    const auto begin = at + marker.size();
    const auto end = message.find('(', begin);
    if (end == std::string::npos) return message;
    std::string name = upperAscii(message.substr(begin, end - begin));
    if (const auto pkg = name.find("__"); pkg != std::string::npos) name.replace(pkg, 2, ".");
    return "PLS-00201: o identificador '" + name + "' deve ser declarado";
}

// An anonymous block: its steps in order on the first step(). Outside a transaction a block
// of more than one statement is one unit, as the ERP's database runs it.
class BlockStatement : public StatementBase {
  public:
    using StatementBase::StatementBase;

    // The block runs once until reset() and never yields rows, so step() always returns false.
    // Only Sql steps count toward `work`, so a block of a single statement plus COMMIT runs
    // without a transaction of its own.
    bool step() override {
        if (done_) return false;
        done_ = true;
        changes_ = 0;
        const auto work =
            std::count_if(translation_->steps.begin(), translation_->steps.end(),
                          [](const PgStep& s) { return s.kind == PgStep::Kind::Sql; });
        // A single statement outside a transaction runs on its own, and guarded() puts no
        // savepoint around it.
        const bool own = work > 1 && !session_->inTransaction();
        try {
            for (const auto& blockStep : translation_->steps) {
                // begin() does nothing inside an open transaction. After a COMMIT or ROLLBACK step
                // has closed the block's transaction, though, it opens a new one, so the steps
                // that follow still form one unit.
                if (own) session_->begin();
                run(blockStep);
            }
            if (own) session_->commit();
        } catch (...) {
            if (own) {
                try {
                    session_->rollback();
                } catch (...) {
                    // the step's own error is the one the caller must see
                }
            }
            throw;
        }
        return false;
    }
    void reset() override { done_ = false; }
    // Each step is followed by "; ", including the last one.
    std::string translatedSql() const override {
        std::string text;
        for (const auto& s : translation_->steps) {
            text += s.kind == PgStep::Kind::Sql      ? s.sql
                    : s.kind == PgStep::Kind::Commit ? std::string("COMMIT")
                                                     : std::string("ROLLBACK");
            text += "; ";
        }
        return text;
    }

  private:
    void run(const PgStep& blockStep) {
        switch (blockStep.kind) {
            case PgStep::Kind::Sql:
                try {
                    // The changed rows add up across all the Sql steps of the block.
                    changes_ += changesOf(runStep(blockStep).get());
                } catch (const DatabaseError& e) {
                    // The new error is a plain DatabaseError. Its message is unchanged unless the
                    // server reported a missing function.
                    throw DatabaseError(undeclaredRoutine(e.what()));
                }
                break;
            case PgStep::Kind::Commit:
                session_->commit();
                break;
            case PgStep::Kind::Rollback:
                session_->rollback();
                break;
        }
    }

    bool done_ = false;
};

// SET ROLE name IDENTIFIED BY password: the database checks the password and the session
// takes the role, in one statement (see kRoleEnable). The password travels as a bind only.
class SetRoleStatement : public StatementBase {
  public:
    using StatementBase::StatementBase;
    // The role is compared as it stands, so "NONE" must arrive spelled that way to switch every
    // role off.
    bool step() override {
        if (done_) return false;
        done_ = true;
        const std::string& role = translation_->role;
        if (role == "NONE") {  // every role off: the session keeps its own rights only
            session_->run("SET ROLE NONE", {});
            return false;
        }
        Result enabled;
        try {
            // The role and the password go as two untyped text binds, and the password never
            // appears in the statement text.
            enabled = session_->run(kRoleEnable, {role, translation_->rolePassword});
        } catch (const DatabaseError& e) {
            const std::string reason = e.what();
            // A lock held by another session or a lost connection says so itself.
            if (reason.rfind("ORA-00054", 0) == 0 || reason.rfind("ORA-03113", 0) == 0) throw;
            // The server's reason shows what is missing (an older stand-in without the gate).
            throw DatabaseError("ORA-01924: atribuição '" + role +
                                "' não concedida ou não existe (" + reason + ")");
        }
        // The role counts as enabled only when the query returns exactly one row whose first
        // column is not null. Any other answer is reported as a bad password.
        if (PQntuples(enabled.get()) != 1 || PQgetisnull(enabled.get(), 0, 0)) {
            throw DatabaseError("ORA-01979: senha ausente ou inválida para a atribuição '" + role +
                                "'");
        }
        return false;
    }
    void reset() override { done_ = false; }

  private:
    bool done_ = false;
};

class TransactionStatement : public StatementBase {
  public:
    TransactionStatement(std::shared_ptr<PostgresSession> session,
                         std::shared_ptr<const PgTranslation> translation, bool commit)
        : StatementBase(std::move(session), std::move(translation)), commit_(commit) {}
    // The commit or rollback happens once per reset(). Both do nothing outside a transaction, and
    // step() always returns false.
    bool step() override {
        if (!done_) commit_ ? session_->commit() : session_->rollback();
        done_ = true;
        return false;
    }
    void reset() override { done_ = false; }

  private:
    bool commit_;
    bool done_ = false;
};

}  // namespace

// Every kind has its own case. The throw after the switch is reached only for a kind value outside
// these enumerators.
std::unique_ptr<DriverStatement> makeStatement(std::shared_ptr<PostgresSession> session,
                                               std::shared_ptr<const PgTranslation> translation) {
    switch (translation->kind) {
        case PgTranslation::Kind::Sql:
            return std::make_unique<SqlStatement>(std::move(session), std::move(translation));
        case PgTranslation::Kind::Block:
            return std::make_unique<BlockStatement>(std::move(session), std::move(translation));
        case PgTranslation::Kind::SetRole:
            return std::make_unique<SetRoleStatement>(std::move(session), std::move(translation));
        case PgTranslation::Kind::Commit:
            return std::make_unique<TransactionStatement>(std::move(session),
                                                          std::move(translation), true);
        case PgTranslation::Kind::Rollback:
            return std::make_unique<TransactionStatement>(std::move(session),
                                                          std::move(translation), false);
    }
    throw DatabaseError("ORA-00900: instrução SQL inválida");
}

}  // namespace korva::db::postgres
