#pragma once

// The tokens of one text being translated, with what every part of the
// translation shares: matching parentheses, the bind variables met so far and
// error reporting that names the spot.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/dialect/catalogue.h"
#include "db/dialect/tokenizer.h"

namespace korva::db::dialect {

// One table of a FROM (or the target of a DML statement) as its columns are qualified.
struct ScopeTable {
    std::string key;        // the alias, or the name the translation gives as alias
    std::string table;      // the SQLite table the catalogue holds; empty when unknown
    bool optional = false;  // on the optional side of an outer join: its columns may be null
};

// The tables whose columns a query's expressions may name, and its select list's aliases
// (an ORDER BY may name those instead of a column).
struct QueryScope {
    std::vector<ScopeTable> tables;
    std::vector<std::string> selectAliases;
};

// A column an expression names, as the catalogue declares it.
struct ScopedColumn {
    ColumnFacts facts;
    bool optional = false;
};

struct TokenRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool empty() const { return begin >= end; }
};

class SqlText {
  public:
    // Throws DatabaseError on unbalanced parentheses.
    explicit SqlText(std::vector<Token> tokens);

    std::size_t size() const { return tokens_.size(); }
    const Token& at(std::size_t i) const { return tokens_[i]; }
    TokenRange all() const { return {0, tokens_.size()}; }

    // True when index i is inside the range and holds that keyword / symbol.
    bool isWordAt(std::size_t i, std::size_t end, std::string_view word) const {
        return i < end && tokens_[i].isWord(word);
    }
    bool isSymbolAt(std::size_t i, std::size_t end, std::string_view symbol) const {
        return i < end && tokens_[i].isSymbol(symbol);
    }

    // Index of the ")" closing the "(" at open.
    std::size_t closing(std::size_t open) const { return closing_[open]; }
    // Next index in [from, end) outside any parentheses whose token satisfies pred; end if none.
    std::size_t findTopLevel(std::size_t from, std::size_t end,
                             const std::function<bool(const Token&)>& pred) const;
    // Parts of the range between top-level occurrences of the symbol.
    std::vector<TokenRange> splitTopLevel(TokenRange range, std::string_view symbol) const;
    // True when the "(" at index open starts a subquery.
    bool opensQuery(std::size_t open) const;

    // A text that is not valid SQL: ORA-00900 with what is wrong and the spot.
    [[noreturn]] void fail(std::string_view what, std::size_t at) const;
    // A construct of Oracle's that the translation does not offer: ORA-03001 naming it.
    [[noreturn]] void unsupported(std::string_view construct, std::size_t at) const;
    // An error Oracle gives at parse time: the "ORA-nnnnn: text" message and the spot.
    [[noreturn]] void refuse(std::string_view oraMessage, std::size_t at) const;

    void noteBind(const std::string& name);
    const std::vector<std::string>& parameterNames() const { return parameterNames_; }

    // An old-style outer-join marker is accepted only inside the WHERE condition that the
    // outer-join rewrite is translating at that moment.
    bool outerMarkersAllowed = false;
    // ROWNUM is offered in a select list (and as "ROWNUM <= n", which becomes a LIMIT).
    bool rownumAllowed = false;
    // Within a UNION (or other set operator): an ORDER BY sorts rows of every member.
    bool inCompound = false;

    // Column facts of the database translated for; null when there is none.
    const Catalogue* catalogue = nullptr;
    // The queries being translated, innermost last; names of WITH queries met so far.
    std::vector<QueryScope> scopes;
    std::vector<std::string> withNames;
    // The column an expression names by [qualifier.]column, looked up from the innermost
    // query outwards; nullopt when the catalogue does not say (or cannot tell which).
    std::optional<ScopedColumn> findColumn(const Token* qualifier, const Token& column) const;

  private:
    std::vector<Token> tokens_;
    std::vector<std::size_t> closing_;
    std::vector<std::string> parameterNames_;
};

std::string quoteString(std::string_view text);
std::string quoteName(std::string_view name);

}  // namespace korva::db::dialect
