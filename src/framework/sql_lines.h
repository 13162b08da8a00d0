#pragma once

// Rules that edit a query's SQL text line by line around its marker lines: the search
// condition follows "/* Clausula WHERE */", the ordering follows "/* Clausula ORDER BY */".

#include <string>
#include <string_view>

namespace korva::db {
class StringList;
}

namespace korva::framework {

inline constexpr std::string_view kMarcaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view kMarcaOrderBy = "/* Clausula ORDER BY */";

// Index of the last line at or after `from` that contains `text`; -1 when none.
int UltimaLinhaCom(const db::StringList& lines, std::string_view text, int from = 0);

// A column name as a quoted identifier (an embedded quote doubled).
std::string IdentificadorEntreAspas(std::string_view name);

// The detail form's title-click ordering: drops the last ordering section (a marker on the
// first line does not count) or, without one, opens a WHERE section; then appends the
// ordering marker and "ORDER BY "<column>".
void TrocaOrdenacaoGrade(db::StringList& sql, std::string_view fieldName);

// The lookup dialog's ordering: drops the last ordering section and appends a new one.
void TrocaOrdenacaoPesquisa(db::StringList& sql, std::string_view fieldName);

// The lookup dialog's search: replaces the lines from the WHERE marker up to the ordering
// marker by the WHERE marker and `condition` (a whole "WHERE ..." line).
void TrocaCondicaoPesquisa(db::StringList& sql, const std::string& condition);

}  // namespace korva::framework
