#pragma once

// The file a company's parameters are exported to and imported from: JSON, the own columns
// by name with the format's version, e.g.
//   {"formato": "korva.parametros-venda", "versao": 1, "empresa": 1,
//    "colunas": {"CONDICAO_DESCONTO": "D", "DIAS_DATA_ROMANEIO": 5, ...}}
// Numbers are JSON numbers, dates "AAAA-MM-DD HH:MM:SS", null a column without value. The
// company, the job numbers and the secret columns never travel.

#include <QString>
#include <optional>

#include "db/value.h"
#include "parametros/ferramentas/valores_parametros.h"

namespace korva::parametros {

inline constexpr const char* kFormatoArquivo = "korva.parametros-venda";
inline constexpr int kVersaoArquivo = 1;

// Writes the columns that travel of `valores` to `caminho`; the message of a failure to
// write, or nullopt.
std::optional<QString> GravaArquivoParametros(const QString& caminho, const db::Value& empresa,
                                              const ValoresParametros& valores);

struct ArquivoParametros {
    db::Value empresa;          // the company it was exported from
    ValoresParametros valores;  // the columns that apply (others in the file are left out)
};

// Reads the file. A file that cannot be read, is not of this format, is of a newer version,
// names a column this system does not know or holds a value that does not fit its column is
// refused as a whole: the message says why and nothing is returned.
struct LeituraArquivo {
    std::optional<ArquivoParametros> arquivo;
    QString recusa;
};
LeituraArquivo LeArquivoParametros(const QString& caminho);

}  // namespace korva::parametros
