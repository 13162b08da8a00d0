#pragma once

// The own columns of a company's parameters as values in the change log's text form
// (registro_log.h), read from the database or from the record on the screen, and what sets
// two of them apart.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::db {
class Connection;
class Query;
}  // namespace korva::db

namespace korva::parametros {

// Column → value; nullopt for null. Every own column but CODIGO_EMPRESA.
using ValoresParametros = std::map<std::string, std::optional<std::string>, std::less<>>;

// What another company's record may give this one: every own column but the company and the
// numbers of the scheduled jobs (those belong to the company's own jobs).
bool ColunaCopiavel(std::string_view coluna);
// What travels in an exported file: the columns a copy takes, less the secret ones.
bool ColunaDoArquivo(std::string_view coluna);

// The declared kind of an own column.
enum class TipoColuna { Numero, Data, Texto };
std::optional<TipoColuna> TipoDaColuna(std::string_view coluna);  // nullopt: not an own column
// The value to write into the record's column for a value in text form (a number for a
// number column, a date for a date column). nullopt when the text does not fit the column.
std::optional<db::Value> ValorParaGravar(std::string_view coluna,
                                         const std::optional<std::string>& texto);

// The stored values of the company; nullopt when it has no parameters.
std::optional<ValoresParametros> ValoresGravados(db::Connection& conexao, const db::Value& empresa);
// The record as it stands on the screen: for a new record its values; otherwise the stored
// values with the changes not saved yet (a value the query shows for a stored null is no
// change).
ValoresParametros ValoresDoRegistro(const db::Query& registro);

struct Diferenca {
    std::string coluna;
    std::optional<std::string> deste;
    std::optional<std::string> doOutro;
};
// The columns whose values differ, in the record's column order, among those `considera`
// lets through.
std::vector<Diferenca> Diferencas(const ValoresParametros& deste, const ValoresParametros& doOutro,
                                  bool (*considera)(std::string_view coluna) = nullptr);

struct EmpresaComParametros {
    db::Value codigo;
    QString nome;  // "( 02) Razão social", as the company chooser lists it
};
// The companies the session's user may use that have parameters, but `exceto`.
std::vector<EmpresaComParametros> EmpresasComParametros(db::Connection& conexao,
                                                        const db::Value& exceto);

}  // namespace korva::parametros
