#pragma once

// The delivery-date week of a company (KORVA_VEN.PARAMETROS_DT_ENTREGA_PED): per weekday a
// cut-off hour and the minimum days from issue to delivery before and after it, in a general
// version and in exception versions per sales region or per product line. Each block runs in
// the open transaction (a save's) or in its own.

namespace korva::db {
class Connection;
}

namespace korva::parametros {

// A version of the week: both 0 the general one; else a region's or a line's.
struct VersaoSemana {
    int regiao = 0;
    int linha = 0;
};

// The general week (Sunday to Friday 17:00, 1 and 2 days; Saturday 11:00, 2 and 3 days),
// created only when the company has no row outside the region versions. True when created.
bool CriaSemanaPadrao(db::Connection& conexao, int empresa);

// Copies the company's general rows, in weekday order, into the version given (a region or a
// line); a company without general rows gets an empty version.
void CopiaSemanaGeral(db::Connection& conexao, int empresa, VersaoSemana versao);

// Removes every row of the company (the rule switched off).
void ExcluiSemanas(db::Connection& conexao, int empresa);

// Removes the rows of one exception version.
void ExcluiVersaoSemana(db::Connection& conexao, int empresa, VersaoSemana versao);

}  // namespace korva::parametros
