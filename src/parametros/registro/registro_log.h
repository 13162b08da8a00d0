#pragma once

// The record's change log: each save of a company's parameters writes one row of
// KORVA.PARAMETRO_LOG per own column whose value it changes, on the record's connection, so
// the rows join the save's transaction (a refused or failed save logs nothing).
//
// Values are logged as text in one format per type: numbers with a point and no grouping
// ("12.5", "3"), dates and times as "YYYY-MM-DD HH:MM:SS", texts as they are; a null (or an
// empty text, which the database stores as null) as null. Secret columns (any name with SENHA) are
// logged as changed with "***" for both values.

#include <optional>
#include <string>
#include <vector>

#include "db/value.h"

namespace korva::db {
class Query;
}

namespace korva::parametros {

struct AlteracaoColuna {
    std::string coluna;
    std::optional<std::string> anterior;  // nullopt: null
    std::optional<std::string> atual;
};

// The own columns the pending post of the record changes (every non-null one for a new
// record), with their old and new values as logged. `textoDanfe` is the DANFE text the save
// writes, when it is not the record's own column.
std::vector<AlteracaoColuna> AlteracoesDoRegistro(const db::Query& registro,
                                                  const std::optional<std::string>& textoDanfe);

// Writes the rows of `alteracoes` for the record's company.
void GravaLogAlteracoes(db::Query& registro, const std::vector<AlteracaoColuna>& alteracoes);

// The text a value is logged as; nullopt for null and the empty text.
std::optional<std::string> TextoDoLog(const db::Value& valor);

}  // namespace korva::parametros
