#pragma once

#include <string_view>

namespace korva::module {

// True for a plain, unquoted SQL name, optionally schema-qualified:
// [A-Za-z_][A-Za-z0-9_$#.]*. Names built into a statement's text must pass it.
bool isPlainIdentifier(std::string_view name);

// ModuleError naming what was refused, when name is not a plain identifier.
void requirePlainIdentifier(std::string_view name, std::string_view what);

// A FROM list of the module's own: plain names, each optionally followed by an alias (a
// name without dots), separated by commas ("KORVA_VEN.ENTIDADE E, KORVA_VEN.TRANSPORTADORA
// TR"). ModuleError otherwise.
void requireTableList(std::string_view tables);

// A result column of the module's own: a plain name, or an expression in parentheses over
// fixed names ("(DESCRICAO)", "(T.NUMERO || T.DESCRICAO)"). Quotes, semicolons, comment markers and bind variables are refused, and parentheses must
// balance. ModuleError otherwise.
void requireResultColumn(std::string_view column);

}  // namespace korva::module
