/*
 * Reads, converts and compares the own columns of a company's PARAMETROS row, all driven by the
 * schema list parametrosOwnColumns. ValoresGravados reads a company's saved row as log text, and
 * ValoresDoRegistro lays an open record's edited fields over that saved text. Diferencas lists the
 * columns where two such maps disagree. ValorParaGravar turns log text back into a typed db::Value
 * by the column's declared type. EmpresasComParametros lists the companies with a PARAMETROS row
 * that pass KORVA.PERMISSAO_EMPRESA.
 */
#include "parametros/ferramentas/valores_parametros.h"

#include <charconv>
#include <cmath>

#include "db/connection.h"
#include "db/datetime.h"
#include "db/field.h"
#include "db/query.h"
#include "erp/schema/parametros_columns.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

// The row's key: it is left out of every map and comparison here, since it always differs between
// two companies.
constexpr std::string_view kChave = "CODIGO_EMPRESA";

// The column list comes from the same schema list that ValoresGravados walks, so every field it
// asks for is selected. With columns A and B, the text reads "SELECT <marker> P.A, P.B FROM ...".
std::string sqlValoresGravados() {
    std::string sql = std::string("SELECT ") + kProgramMarker + " ";
    bool primeira = true;
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        if (!primeira) sql += ", ";
        sql += "P.";
        sql += coluna.name;
        primeira = false;
    }
    return sql + " FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";
}

constexpr const char* kSqlEmpresas =
    "SELECT /*PRG#4512*/ P.CODIGO_EMPRESA, '('||to_char(P.CODIGO_EMPRESA,'09')||') '||"
    "E.RAZAO_SOCIAL NOME FROM KORVA_VEN.PARAMETROS P, KORVA_FIS.EMPRESA E WHERE "
    "E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND KORVA.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1 "
    "ORDER BY P.CODIGO_EMPRESA";

}  // namespace

bool ColunaCopiavel(std::string_view coluna) {
    // The key and the NUMERO_JOB_ columns are never copied.
    return coluna != kChave && !coluna.starts_with("NUMERO_JOB_");
}

bool ColunaDoArquivo(std::string_view coluna) {
    return ColunaCopiavel(coluna) && !ColunaSecreta(coluna);
}

std::optional<TipoColuna> TipoDaColuna(std::string_view coluna) {
    for (const auto& propria : erp::schema::parametrosOwnColumns()) {
        if (propria.name != coluna) continue;
        // The schema type is matched by prefix, so "NUMBER(10,2)" counts as a number. A type
        // starting with none of NUMBER, INTEGER or DATE is text.
        if (propria.type.starts_with("NUMBER") || propria.type.starts_with("INTEGER")) {
            return TipoColuna::Numero;
        }
        if (propria.type.starts_with("DATE")) return TipoColuna::Data;
        return TipoColuna::Texto;
    }
    return std::nullopt;
}

std::optional<db::Value> ValorParaGravar(std::string_view coluna,
                                         const std::optional<std::string>& texto) {
    // Null and empty text both give a null value to write. nullopt instead means the text cannot
    // be written, as for a column the schema does not know.
    if (!texto || texto->empty()) return db::Value{};
    const std::optional<TipoColuna> tipo = TipoDaColuna(coluna);
    if (!tipo) return std::nullopt;
    switch (*tipo) {
        case TipoColuna::Numero: {
            double numero = 0;
            const char* fim = texto->data() + texto->size();
            const auto [resto, erro] = std::from_chars(texto->data(), fim, numero);
            // The whole text must parse and be finite: "12.5" is accepted, while "12,5", "12 " or
            // "inf" are refused.
            if (erro != std::errc{} || resto != fim || !std::isfinite(numero)) return std::nullopt;
            // Whole numbers under 9e15 in magnitude, which a double holds exactly, go as 64-bit
            // integers. "42" is written as the integer 42, and "42.5" as a double.
            if (std::trunc(numero) == numero && std::fabs(numero) < 9.0e15) {
                return db::Value(static_cast<std::int64_t>(numero));
            }
            return db::Value(numero);
        }
        case TipoColuna::Data: {
            // Dates must be in the ISO text form; anything else is refused.
            const std::optional<db::DateTime> data = db::DateTime::fromIsoText(*texto);
            if (!data) return std::nullopt;
            return db::Value(*data);
        }
        case TipoColuna::Texto:
            return db::Value(*texto);
    }
    return std::nullopt;
}

std::optional<ValoresParametros> ValoresGravados(db::Connection& conexao,
                                                 const db::Value& empresa) {
    db::Query query(&conexao);
    query.SetSQLText(sqlValoresGravados());
    query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    query.Open();
    // A company without a row gives nullopt, not an empty map.
    if (query.IsEmpty()) return std::nullopt;
    ValoresParametros valores;
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        if (coluna.name == kChave) continue;
        valores.emplace(coluna.name, TextoDoLog(query.FieldByName(coluna.name).AsVariant()));
    }
    return valores;
}

ValoresParametros ValoresDoRegistro(const db::Query& registro) {
    // A record being inserted has no saved row, so its field values are taken as they stand.
    const bool novo = registro.State() == db::DataSetState::Insert;
    std::optional<ValoresParametros> gravados;
    if (!novo && registro.GetConnection()) {
        gravados = ValoresGravados(*registro.GetConnection(),
                                   registro.FieldByName(std::string(kChave)).AsVariant());
    }
    ValoresParametros valores;
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        if (coluna.name == kChave) continue;
        const db::Field* campo = registro.FindField(coluna.name);
        std::optional<std::string> atual = campo ? TextoDoLog(campo->AsVariant()) : std::nullopt;
        // A field unchanged since it was read (its value equals OldValue) takes the database's
        // current text, while a changed field keeps the edit. A column missing from the query
        // gives nullopt.
        if (gravados && campo && atual == TextoDoLog(campo->OldValue())) {
            atual = gravados->at(std::string(coluna.name));
        }
        valores.emplace(coluna.name, std::move(atual));
    }
    return valores;
}

std::vector<Diferenca> Diferencas(const ValoresParametros& deste, const ValoresParametros& doOutro,
                                  bool (*considera)(std::string_view coluna)) {
    std::vector<Diferenca> diferencas;
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        // A null `considera` keeps every column; otherwise only the columns it accepts are kept. A
        // column missing from either map is skipped, not reported.
        if (coluna.name == kChave || (considera && !considera(coluna.name))) continue;
        const auto a = deste.find(coluna.name);
        const auto b = doOutro.find(coluna.name);
        if (a == deste.end() || b == doOutro.end() || a->second == b->second) continue;
        diferencas.push_back({std::string(coluna.name), a->second, b->second});
    }
    return diferencas;
}

std::vector<EmpresaComParametros> EmpresasComParametros(db::Connection& conexao,
                                                        const db::Value& exceto) {
    db::Query query(&conexao);
    query.SetSQLText(kSqlEmpresas);
    query.Open();
    std::vector<EmpresaComParametros> empresas;
    for (query.First(); !query.Eof(); query.Next()) {
        const db::Value codigo = query.FieldByName("CODIGO_EMPRESA").AsVariant();
        // A null `exceto` keeps every company; otherwise the company equal to it as an integer is
        // left out.
        if (!exceto.isNull() && codigo.toInt() == exceto.toInt()) continue;
        empresas.push_back({codigo, QString::fromStdString(query.FieldByName("NOME").AsString())});
    }
    return empresas;
}

}  // namespace korva::parametros
