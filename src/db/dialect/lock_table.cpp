// LOCK TABLE name IN mode MODE [NOWAIT]. SQLite locks the whole database, and every
// transaction of the embedded server takes its write lock when it begins: what is left of
// a table lock is that the table must exist and be reachable by the session, which a query
// that reads no row checks.

#include "db/dialect/translators.h"

namespace korva::db::dialect {

std::string translateLockTable(SqlText& text, TokenRange range) {
    std::size_t i = range.begin;
    if (!text.isWordAt(i, range.end, "LOCK") || !text.isWordAt(i + 1, range.end, "TABLE")) {
        text.fail("LOCK TABLE esperado", i);
    }
    i += 2;
    const TableRef table = translateTableRef(text, i, range.end);
    if (!text.isWordAt(i, range.end, "IN")) text.fail("IN esperado", i);
    std::size_t mode = i + 1;
    while (mode < range.end && !text.isWordAt(mode, range.end, "MODE")) {
        if (text.at(mode).kind != Token::Kind::Word) text.fail("modo de bloqueio inválido", mode);
        ++mode;
    }
    if (mode == i + 1 || mode >= range.end) text.fail("MODE esperado", mode);
    std::size_t after = mode + 1;
    if (text.isWordAt(after, range.end, "NOWAIT")) ++after;
    if (after != range.end) text.fail("texto após LOCK TABLE", after);
    return "SELECT 1 FROM " + table.sql + " WHERE 0";
}

}  // namespace korva::db::dialect
