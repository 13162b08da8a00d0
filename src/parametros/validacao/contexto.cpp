/*
 * Gives the validation rules one view of the record being posted. Reads check a map of simulated
 * values before the field. Writes land in that map while simulating and in the field otherwise.
 * SQL commands are skipped while anticipating. Lookups and existence checks open short-lived
 * queries on the record's connection, and the open detail screen, when there is one, answers what
 * it read at its showing.
 */
#include "parametros/validacao/contexto.h"

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "parametros/registro/telas.h"

namespace korva::parametros::validacao {

Contexto::Contexto(db::Query& registro, TelaLista& lista) : registro_(registro), lista_(lista) {}

TelaDetalhe* Contexto::Detalhe() const {
    return lista_.DetalheAberto();
}

db::Connection& Contexto::Conexao() const {
    return *registro_.GetConnection();
}

bool Contexto::Inserindo() const {
    return registro_.State() == db::DataSetState::Insert;
}

// A simulated write of a column wins over the field's value, even when the simulated value is
// null.
db::Value Contexto::valorSimulado(std::string_view coluna, const db::Value& real) const {
    const auto it = simulado_.find(coluna);
    return it == simulado_.end() ? real : it->second;
}

bool Contexto::Alterado(std::string_view coluna) const {
    // A new record reports no column as changed; only an edit has old values to compare with.
    if (registro_.State() != db::DataSetState::Edit) return false;
    // Compared as text, so 1 and 1.0 are no change.
    const db::Field& campo = registro_.FieldByName(coluna);
    return Texto(coluna) != db::fieldText(campo.OldValue(), campo.DataType());
}

db::Value Contexto::Valor(std::string_view coluna) const {
    return valorSimulado(coluna, registro_.FieldByName(coluna).AsVariant());
}

bool Contexto::Nulo(std::string_view coluna) const {
    return Valor(coluna).isNull();
}

bool Contexto::Vazio(std::string_view coluna) const {
    return Texto(coluna).empty();
}

std::string Contexto::Texto(std::string_view coluna) const {
    const db::Field& campo = registro_.FieldByName(coluna);
    // Unsimulated columns use the field's own text; simulated ones are formatted by the field's
    // type, so both compare alike.
    if (!simulado_.contains(coluna)) return campo.AsString();
    return db::fieldText(Valor(coluna), campo.DataType());
}

double Contexto::Numero(std::string_view coluna) const {
    if (simulado_.contains(coluna)) {
        const db::Value valor = Valor(coluna);
        // Null reads as 0 here, so a rule cannot tell a null from a zero through this method.
        return valor.isNull() ? 0 : valor.toDouble();
    }
    const db::Field& campo = registro_.FieldByName(coluna);
    return campo.IsNull() ? 0 : campo.AsFloat();
}

int Contexto::PlanoContasUnificado() const {
    if (const TelaDetalhe* detalhe = Detalhe()) return detalhe->PlanoContasUnificado();
    // Without the screen (a save driven by code), the ERP's setting itself.
    db::Query consulta(&Conexao());
    consulta.SetSQLText("SELECT /*PRG#4512*/ plano_contas_unificado FROM KORVA.CONFIG_KORVA");
    consulta.Open();
    // With no configuration row the flag is 0.
    return consulta.Eof() ? 0 : static_cast<int>(consulta.FieldAt(0).AsInteger());
}

namespace {

// The lookup's first row; the query is closed when nothing matches.
void abreBusca(db::Query& consulta, const Contexto& contexto, const Busca& busca) {
    // The text is "SELECT resultado FROM tabela WHERE chave = :VALOR", followed by " AND
    // (condicao)" and " ORDER BY ordem" when these are given; callers read only the first row.
    std::string sql = std::string("SELECT /*PRG#4512*/ ") + busca.resultado + " FROM " +
                      busca.tabela + " WHERE " + busca.chave + " = :VALOR";
    if (busca.condicao) sql += std::string(" AND (") + busca.condicao + ")";
    if (busca.ordem) sql += std::string(" ORDER BY ") + busca.ordem;
    consulta.SetSQLText(sql);
    consulta.ParamByName("VALOR").SetValue(contexto.Valor(busca.origem));
    // A condition that names :CODIGO_EMPRESA gets the record's company, including a simulated
    // value.
    if (db::Param* empresa = consulta.FindParam("CODIGO_EMPRESA")) {
        empresa->SetValue(contexto.Valor("CODIGO_EMPRESA"));
    }
    consulta.Open();
}

}  // namespace

db::Value Contexto::Consulta(const Busca& busca) const {
    db::Query consulta(&Conexao());
    abreBusca(consulta, *this, busca);
    // Nothing found gives a null value; ConsultaTexto below gives the empty text instead, so there
    // a missing row and an empty result look the same.
    return consulta.IsEmpty() ? db::Value{} : consulta.FieldAt(0).AsVariant();
}

std::string Contexto::ConsultaTexto(const Busca& busca) const {
    db::Query consulta(&Conexao());
    abreBusca(consulta, *this, busca);
    return consulta.IsEmpty() ? std::string() : consulta.FieldAt(0).AsString();
}

bool Contexto::Existe(const char* sql, std::initializer_list<Parametro> parametros) const {
    db::Query consulta(&Conexao());
    consulta.SetSQLText(sql);
    for (const auto& [nome, valor] : parametros) consulta.ParamByName(nome).SetValue(valor);
    consulta.Open();
    return !consulta.IsEmpty();
}

void Contexto::Executa(const char* sql, std::initializer_list<Parametro> parametros) const {
    // While anticipating, no command runs; reads and writes to the record are unaffected.
    if (antecipando_) return;
    db::Query comando(&Conexao());
    comando.SetSQLText(sql);
    for (const auto& [nome, valor] : parametros) comando.ParamByName(nome).SetValue(valor);
    comando.ExecSQL();
}

void Contexto::Escreve(std::string_view coluna, const db::Value& valor) const {
    if (simulando_) {
        registro_.FieldByName(coluna);  // an unknown column fails here too
        simulado_.insert_or_assign(std::string(coluna), valor);
        return;
    }
    registro_.FieldByName(coluna).SetAsVariant(valor);
}

}  // namespace korva::parametros::validacao
