#pragma once

// The pieces of the Oracle → SQLite translation. Each takes a token range of a
// SqlText and returns SQLite text; failures go through SqlText::fail.

#include <string>

#include "db/dialect/catalogue.h"
#include "db/dialect/sql_text.h"
#include "db/dialect/translation.h"

namespace korva::db::dialect {

// An expression's Oracle type where the translation can tell it: literals, SYSDATE, the
// built-ins' results, arithmetic on them, and columns the catalogue declares. Other columns,
// binds and routines are Unknown: their values carry their kind at run time (a date is a
// text in the storage form), and the ora_* operators decide there.
struct Expr {
    std::string sql;
    OracleType type = OracleType::Unknown;
    bool neverNull = false;  // a column declared NOT NULL, on a side of no outer join
    OracleType itemsType = OracleType::Unknown;  // a list whose every item has this type
    bool isDate() const { return type == OracleType::Date; }
};

// Any stretch of expressions, keywords and commas, such as a select list or a condition.
Expr translateExpression(SqlText& text, TokenRange range);

// SELECT (with UNION etc. and WITH) → SQLite query text.
std::string translateQuery(SqlText& text, TokenRange range);

// One SQL statement: a query, INSERT, UPDATE or DELETE. Sets returnsRows for queries.
std::string translateStatement(SqlText& text, TokenRange range, bool& returnsRows);

// LOCK TABLE name IN mode MODE [NOWAIT] → a query that only checks the table.
std::string translateLockTable(SqlText& text, TokenRange range);

// The statements between BEGIN and END (or a bare call list) → block steps.
std::vector<BlockStep> translateBlockBody(SqlText& text, TokenRange range);

// A FROM-list table reference: a dotted name, TABLE(pkg.fn) or an inline view.
struct TableRef {
    std::string sql;
    std::string defaultAlias;  // last name part of an ERP object; empty otherwise
};
TableRef translateTableRef(SqlText& text, std::size_t& i, std::size_t end);

bool isReservedWord(const Token& token);

}  // namespace korva::db::dialect
