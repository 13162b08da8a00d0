/*
 * Builds the SQL texts and bind lists that write one row of a dataset back to its update table.
 * Each builder walks Field objects, using Index to pick the field's entry in values or base and
 * Origin as its column. Value binds are numbered V1, V2… in order, and appendWhere adds the row's
 * identity as K1, K2… conditions from the base values. Column names pass through sqlIdentifier;
 * table names pass through sqlTableName, which throws DataSetError instead of quoting.
 * firstFromTable finds the table a select text reads first.
 */
#include "db/update_sql.h"

#include <cctype>

#include "db/db_errors.h"
#include "db/field.h"

namespace korva::db {
namespace {

// A plain identifier starts with a letter or underscore and continues with letters, digits, _, $
// or #.
bool isPlainStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isPlainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

bool isPlain(std::string_view name) {
    if (name.empty() || !isPlainStart(name.front())) return false;
    for (char c : name) {
        if (!isPlainChar(c)) return false;
    }
    return true;
}

// base must hold an entry at each where field's Index. A null base value becomes IS NULL with no
// bind, since = NULL matches no row, and K numbers count only bound conditions: base (1, null,
// 'x') for columns A, B, C gives "A = :K1 AND B IS NULL AND C = :K2".
void appendWhere(GeneratedSql& out, const std::vector<db::Value>& base,
                 const std::vector<const Field*>& whereFields) {
    out.sql += " WHERE ";
    int n = 0;
    bool first = true;
    for (const Field* f : whereFields) {
        if (!first) out.sql += " AND ";
        first = false;
        const db::Value& v = base[static_cast<std::size_t>(f->Index())];
        const std::string column = sqlIdentifier(f->Origin());
        if (v.isNull()) {
            out.sql += column + " IS NULL";
        } else {
            const std::string bind = "K" + std::to_string(++n);
            out.sql += column + " = :" + bind;
            out.binds.push_back({bind, f->Origin(), v});
        }
    }
}

}  // namespace

// Any name that is not plain is quoted, with embedded quotes doubled: my"col becomes "my""col".
std::string sqlIdentifier(std::string_view name) {
    if (isPlain(name)) return std::string(name);
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';  // doubled inside a quoted identifier
        out += c;
    }
    return out + "\"";
}

std::string sqlTableName(std::string_view name) {
    std::size_t start = 0;
    // Every dot-separated part must be plain. Because the loop runs while start <= size, an empty
    // name or a leading, trailing or doubled dot yields an empty part and throws. SCOTT.EMP passes
    // and is returned unquoted.
    while (start <= name.size()) {
        auto dot = name.find('.', start);
        if (dot == std::string_view::npos) dot = name.size();
        if (!isPlain(name.substr(start, dot - start))) {
            throw DataSetError("Nome de tabela de atualização inválido: '" + std::string(name) +
                               "'");
        }
        start = dot + 1;
    }
    return std::string(name);
}

GeneratedSql buildInsert(std::string_view table, const std::vector<Field*>& fields,
                         const std::vector<db::Value>& values) {
    GeneratedSql out;
    std::string columns, binds;
    int n = 0;
    const Field* firstWritten = nullptr;
    for (const Field* f : fields) {
        if (!f->InUpdate()) continue;
        // firstWritten records the first InUpdate field even when its value is null, so a row
        // whose written values are all null can still name one column.
        if (!firstWritten) firstWritten = f;
        const db::Value& v = values[static_cast<std::size_t>(f->Index())];
        // Null values are left out of the column list entirely, so the table's default applies to
        // them.
        if (v.isNull()) continue;
        const std::string bind = "V" + std::to_string(++n);
        // The comma operator adds a separator to both lists together, keeping columns and binds
        // aligned.
        if (!columns.empty()) columns += ", ", binds += ", ";
        columns += sqlIdentifier(f->Origin());
        binds += ":" + bind;
        out.binds.push_back({bind, f->Origin(), v});
    }
    if (columns.empty()) {
        // This throws only when no field is InUpdate at all.
        if (!firstWritten) throw DataSetError("Nenhum campo a gravar na tabela de atualização");
        columns = sqlIdentifier(firstWritten->Origin());  // a row of nulls and defaults
        binds = "NULL";
    }
    out.sql = "INSERT INTO " + sqlTableName(table) + " (" + columns + ") VALUES (" + binds + ")";
    return out;
}

GeneratedSql buildUpdate(std::string_view table, const std::vector<Field*>& fields,
                         const std::vector<db::Value>& values, const std::vector<db::Value>& base,
                         const std::vector<const Field*>& whereFields) {
    GeneratedSql out;
    std::string sets;
    int n = 0;
    for (const Field* f : fields) {
        if (!f->InUpdate()) continue;
        const auto i = static_cast<std::size_t>(f->Index());
        // A written field is sent only when Value's == says it differs from its base value.
        if (values[i] == base[i]) continue;
        const std::string bind = "V" + std::to_string(++n);
        if (!sets.empty()) sets += ", ";
        sets += sqlIdentifier(f->Origin()) + " = :" + bind;
        out.binds.push_back({bind, f->Origin(), values[i]});
    }
    // With no changed field, the result is empty and no WHERE is built, so the caller sends
    // nothing.
    if (sets.empty()) return {};
    out.sql = "UPDATE " + sqlTableName(table) + " SET " + sets;
    appendWhere(out, base, whereFields);
    return out;
}

GeneratedSql buildSelectRow(std::string_view table, const std::vector<const Field*>& fields,
                            const std::vector<db::Value>& base,
                            const std::vector<const Field*>& whereFields) {
    GeneratedSql out;
    // Builds the select list from every field given, without an InUpdate check; an empty list
    // returns an empty result.
    for (const Field* f : fields) {
        out.sql += (out.sql.empty() ? "SELECT " : ", ") + sqlIdentifier(f->Origin());
    }
    if (out.sql.empty()) return {};
    out.sql += " FROM " + sqlTableName(table);
    appendWhere(out, base, whereFields);
    return out;
}

GeneratedSql buildDelete(std::string_view table, const std::vector<db::Value>& base,
                         const std::vector<const Field*>& whereFields) {
    GeneratedSql out;
    // The row is matched only by the whereFields' base values.
    out.sql = "DELETE FROM " + sqlTableName(table);
    appendWhere(out, base, whereFields);
    return out;
}

std::string firstFromTable(std::string_view sql) {
    // Builds an upper-cased copy in which each quoted literal and each comment collapses to one
    // space, so a FROM inside them is not seen. The dotted name after the first standalone FROM is
    // then returned: select a -- from x, then on the next line from scott.emp e, gives SCOTT.EMP.
    std::string plain;  // the text with comments and literals blanked out, upper case
    plain.reserve(sql.size());
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') {
            const auto end = sql.find('\'', i + 1);
            // An unclosed literal or comment consumes the rest of the text; otherwise the loop's
            // ++i steps past the closing character.
            i = end == std::string_view::npos ? sql.size() : end;
            plain += ' ';
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const auto end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end;
            plain += ' ';
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const auto end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 1;
            plain += ' ';
        } else {
            plain += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    for (std::size_t at = plain.find("FROM"); at != std::string::npos;
         at = plain.find("FROM", at + 4)) {
        // FROM must stand alone, not preceded by an identifier character and followed by
        // whitespace, so X_FROM and FROMAGE do not count.
        const bool startOk = at == 0 || !isPlainChar(plain[at - 1]);
        const bool endOk =
            at + 4 < plain.size() && std::isspace(static_cast<unsigned char>(plain[at + 4]));
        if (!startOk || !endOk) continue;
        std::size_t i = at + 4;
        while (i < plain.size() && std::isspace(static_cast<unsigned char>(plain[i]))) ++i;
        std::size_t j = i;
        while (j < plain.size() && (isPlainChar(plain[j]) || plain[j] == '.')) ++j;
        // When FROM is followed by no name, as in FROM (SELECT … FROM T), the search moves on to
        // the next FROM and returns T.
        if (j > i) return plain.substr(i, j - i);  // upper case: Oracle names ignore case
    }
    return {};
}

}  // namespace korva::db
