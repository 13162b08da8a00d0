#include "db/statement.h"

#include <strings.h>

namespace korva::db {

Statement::Statement(DriverConnection& connection, std::string sql) : sql_(std::move(sql)) {
    try {
        stmt_ = connection.prepare(sql_);
    } catch (const std::exception& e) {
        // An engine refuses most faulty statements here (missing objects, refused rights,
        // texts it cannot translate): the trace must show them too. Binds come later, so
        // none are known yet.
        if (SqlTrace::enabled()) {
            SqlTrace::write(sql_, {}, {});
            SqlTrace::writeError(e.what());
        }
        throw;
    }
}

void Statement::bind(std::string_view name, const Value& value, std::string_view column) {
    // Oracle stores an empty text as null; the embedded engine would keep it, so both behave
    // alike only when the layer binds null.
    const bool emptyText = value.isText() && value.text().empty();
    const Value bound = emptyText ? Value() : value;
    stmt_->bind(name, bound);
    if (SqlTrace::enabled()) {
        for (auto& b : traceBinds_) {
            if (b.name.size() == name.size() &&
                strncasecmp(b.name.data(), name.data(), name.size()) == 0) {
                b.value = bound;
                b.column = std::string(column);
                return;
            }
        }
        traceBinds_.push_back({std::string(name), std::string(column), bound});
    }
}

void Statement::clearBindings() {
    stmt_->clearBindings();
    traceBinds_.clear();
}

bool Statement::step() {
    if (!started_) {
        started_ = true;
        if (SqlTrace::enabled()) {
            SqlTrace::write(sql_, stmt_->translatedSql(), traceBinds_);
            try {
                return stmt_->step();
            } catch (const std::exception& e) {
                SqlTrace::writeError(e.what());
                throw;
            }
        }
    }
    return stmt_->step();
}

std::int64_t Statement::execute() {
    while (step()) {
    }
    return stmt_->rowsAffected();
}

void Statement::reset() {
    stmt_->reset();
    started_ = false;
}

}  // namespace korva::db
