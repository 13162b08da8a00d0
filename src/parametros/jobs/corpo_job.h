#pragma once

// What a job runs: an anonymous PL/SQL block written from fixed routine names, the company
// as an integer, and, for the delinquency blocking, the routine the record names once it has
// been checked to be nothing but a routine name.

#include <cstdint>
#include <string>
#include <string_view>

namespace korva::parametros {

struct TipoJob;

// NAME, SCHEMA.NAME or SCHEMA.PACKAGE.NAME; each part a letter followed by letters, digits,
// "_", "$" or "#".
bool NomeRotinaValido(std::string_view nome);

// What the user is told of a routine name NomeRotinaValido refuses, in the column that names
// the kind's routine (the save and the page's edit say the same).
std::string MensagemNomeRotinaInvalido(const TipoJob& tipo);

// The kind's block. `rotina` is the record's routine for the kinds that name it (already
// checked by NomeRotinaValido), ignored otherwise.
std::string CorpoJob(const TipoJob& tipo, std::int64_t empresa, std::string_view rotina);

}  // namespace korva::parametros
