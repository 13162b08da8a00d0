#pragma once

// The tables a query's expressions may name, found before its parts are translated, so that
// a column's declared type and nullability reach the expressions that use it.

#include "db/dialect/sql_text.h"

namespace korva::db::dialect {

// The FROM list's tables with their aliases; the WHERE marks the old-style outer-joined ones.
QueryScope scopeOfFrom(const SqlText& text, TokenRange from, TokenRange where);
// The target of INSERT, UPDATE or DELETE, as its columns are qualified.
QueryScope scopeOfTarget(const SqlText& text, TokenRange target);
// The explicit aliases of a select list.
std::vector<std::string> selectAliases(const SqlText& text, TokenRange list);

// Puts a query's scope on the text for as long as the query is being translated.
class ScopeEntry {
  public:
    ScopeEntry(SqlText& text, QueryScope scope) : text_(text) {
        text_.scopes.push_back(std::move(scope));
    }
    ~ScopeEntry() { text_.scopes.pop_back(); }
    ScopeEntry(const ScopeEntry&) = delete;
    ScopeEntry& operator=(const ScopeEntry&) = delete;

  private:
    SqlText& text_;
};

}  // namespace korva::db::dialect
