/*
 * Edits a query's SQL text, held as a StringList, around its marker lines. UltimaLinhaCom finds
 * the last marker, and each edit deletes from that marker onward before appending or inserting the
 * new section. Each editing function brackets its changes in BeginUpdate and EndUpdate.
 */
#include "framework/sql_lines.h"

#include "db/string_list.h"

namespace korva::framework {

namespace {

// Deletes from the end down to `first`, so the lines before it keep their indexes.
void apagaDesde(db::StringList& sql, int first) {
    while (sql.Count() > first) sql.Delete(sql.Count() - 1);
}

void acrescentaOrdenacao(db::StringList& sql, std::string_view fieldName) {
    sql.Add(std::string(kMarcaOrderBy));
    sql.Add("ORDER BY " + IdentificadorEntreAspas(fieldName));
}

}  // namespace

int UltimaLinhaCom(const db::StringList& lines, std::string_view text, int from) {
    // Scans backwards, so the first hit is the last matching line; when `from` is past the end,
    // the result is -1.
    for (int i = lines.Count() - 1; i >= from; --i) {
        if (lines[i].find(text) != std::string::npos) return i;
    }
    return -1;
}

std::string IdentificadorEntreAspas(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        // Example: the name a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void TrocaOrdenacaoGrade(db::StringList& sql, std::string_view fieldName) {
    sql.BeginUpdate();
    // Starting the search at 1 ignores a marker on the first line.
    const int marca = UltimaLinhaCom(sql, kMarcaOrderBy, 1);
    if (marca >= 0) {
        apagaDesde(sql, marca);
    } else {
        // Without an ordering section, a WHERE marker is added ahead of the new ordering marker,
        // giving TrocaCondicaoPesquisa both markers in order.
        sql.Add(std::string(kMarcaWhere));
    }
    acrescentaOrdenacao(sql, fieldName);
    sql.EndUpdate();
}

void TrocaOrdenacaoPesquisa(db::StringList& sql, std::string_view fieldName) {
    sql.BeginUpdate();
    const int marca = UltimaLinhaCom(sql, kMarcaOrderBy);
    if (marca >= 0) apagaDesde(sql, marca);
    acrescentaOrdenacao(sql, fieldName);
    sql.EndUpdate();
}

void TrocaCondicaoPesquisa(db::StringList& sql, const std::string& condition) {
    sql.BeginUpdate();
    int where = UltimaLinhaCom(sql, kMarcaWhere);
    const int order = UltimaLinhaCom(sql, kMarcaOrderBy);
    if (where < 0 || order < 0 || where > order) {
        // The text lost its markers: put the condition in front of the ordering section.
        where = order >= 0 ? order : sql.Count();
    } else {
        for (int i = order - 1; i >= where; --i) sql.Delete(i);
    }
    sql.Insert(where, std::string(kMarcaWhere));
    sql.Insert(where + 1, condition);
    sql.EndUpdate();
}

}  // namespace korva::framework
