#pragma once

// The file a company's parameters are exported to and imported from: JSON, the own columns
// and the companion rows by name with the format's version, e.g.
//   {"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
//    "colunas": {"CONDICAO_DESCONTO": "D", "DIAS_DATA_ROMANEIO": 5, "OBSERVACAO": "...", ...},
//    "tabelas": {"KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO": [{"USUARIO": "ADMIN"}], ...}}
// Numbers are JSON numbers, dates "AAAA-MM-DD HH:MM:SS", null a column without value. The
// company, the job numbers, the rows' own ids and the secret columns never travel.
// Version 1 files (the own columns only) are still read: they leave the companion rows and
// the returns-blocking note as they are.

#include <QString>
#include <optional>

#include "db/value.h"
#include "parametros/ferramentas/linhas_companheiras.h"
#include "parametros/ferramentas/valores_parametros.h"

namespace korva::parametros {

inline constexpr const char* kFormatoArquivo = "korva.parametros-venda";
inline constexpr int kVersaoArquivo = 2;

// Writes the columns that travel of `valores` to `caminho`; the message of a failure to
// write, or nullopt.
std::optional<QString> GravaArquivoParametros(const QString& caminho, const db::Value& empresa,
                                              const ValoresParametros& valores,
                                              const DadosCompanheiros& companheiros);

struct ArquivoParametros {
    db::Value empresa;          // the company it was exported from
    ValoresParametros valores;  // the columns that apply (others in the file are left out)
    // The companion tables and the note the file carries, each row with every column of its
    // table (null for one the file leaves out).
    DadosCompanheiros companheiros;
};

// Reads the file against the companion tables' columns as the database has them. A file that
// cannot be read, is not of this format, is of a newer version, names a table or a column this
// system does not know or holds a value that does not fit its column is refused as a whole:
// the message says why and nothing is returned.
struct LeituraArquivo {
    std::optional<ArquivoParametros> arquivo;
    QString recusa;
};
LeituraArquivo LeArquivoParametros(const QString& caminho, const ColunasCompanheiras& colunas);

}  // namespace korva::parametros
