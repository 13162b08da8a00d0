#pragma once

// What the save rules read and write: the record being posted with the reading conventions
// of the rule tables (a null number reads as 0, a null text is empty), its state and old
// values, the list screen and the detail screen that is open, and small queries that run
// on the record's connection, inside the save's transaction.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "db/value.h"

namespace korva::db {
class Connection;
class Query;
}  // namespace korva::db

namespace korva::parametros {
class TelaDetalhe;
class TelaLista;
}  // namespace korva::parametros

namespace korva::parametros::validacao {

// A code-to-value lookup: the result column of the first row of the table whose key column
// equals the value of the record's column `origem` (and that meets `condicao`, which may
// name the record's company as :CODIGO_EMPRESA); null when no row matches.
struct Busca {
    const char* tabela = nullptr;
    const char* resultado = nullptr;
    const char* chave = nullptr;
    const char* origem = nullptr;
    const char* condicao = nullptr;
    const char* ordem = nullptr;  // which row comes first when several match
};

using Parametro = std::pair<const char*, db::Value>;

class Contexto {
  public:
    Contexto(db::Query& registro, TelaLista& lista);

    db::Query& Registro() const { return registro_; }
    TelaLista& Lista() const { return lista_; }
    // The detail screen that is open, or null.
    TelaDetalhe* Detalhe() const;
    db::Connection& Conexao() const;

    bool Inserindo() const;
    // Editing and the column's value differs from the one it had when editing began.
    bool Alterado(std::string_view coluna) const;

    db::Value Valor(std::string_view coluna) const;
    bool Nulo(std::string_view coluna) const;
    // Its text form is empty (a null column is empty too).
    bool Vazio(std::string_view coluna) const;
    std::string Texto(std::string_view coluna) const;
    // Read as a number; null reads as 0.
    double Numero(std::string_view coluna) const;
    bool Um(std::string_view coluna) const { return Numero(coluna) == 1; }

    // The detail screen's unified chart of accounts setting; 0 without a screen.
    int PlanoContasUnificado() const;

    db::Value Consulta(const Busca& busca) const;
    // The same lookup's value as text in the module's formatting (decimal comma); empty
    // when no row matches.
    std::string ConsultaTexto(const Busca& busca) const;
    // True when the statement returns a row.
    bool Existe(const char* sql, std::initializer_list<Parametro> parametros) const;

    // Runs a statement that changes data (inside the save's transaction).
    void Executa(const char* sql, std::initializer_list<Parametro> parametros) const;

    // Stores a value in the record's column; while simulating, in the simulated record.
    void Escreve(std::string_view coluna, const db::Value& valor) const;

    // The run ahead of the save, outside its transaction: the rules read, ask, tell and
    // stop, and write only the record; the data is changed by the save itself.
    void Antecipa() { antecipando_ = true; }
    bool Antecipando() const { return antecipando_; }

    // From now on writes go to a simulated copy of the record that the readers above see,
    // and the record itself is left as it is (the check that lists every problem).
    void Simula() { simulando_ = true; }
    bool Simulando() const { return simulando_; }

  private:
    db::Value valorSimulado(std::string_view coluna, const db::Value& real) const;

    db::Query& registro_;
    TelaLista& lista_;
    bool simulando_ = false;
    bool antecipando_ = false;
    mutable std::map<std::string, db::Value, std::less<>> simulado_;
};

}  // namespace korva::parametros::validacao
