#pragma once

// An accounting account with its cost object, as several pages keep them: the account is a
// leaf account (no child accounts), active and visible to finance, of the record's company or
// of a company that pairs it as its branch; under the unified chart of accounts an account
// that requires a cost centre and has linked cost objects allows only those. The pages give
// their columns, edits and messages; the rules are the same.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "db/value.h"

namespace korva::db {
class Connection;
}

namespace korva::parametros {

class CampoCodificadoLigado;
class RegistroDetalhe;

struct ContaObjetoCusto {
    const char* colunaConta;   // account number (CONTA) in the record
    const char* colunaObjeto;  // cost object code in the record
    const char* editConta;     // objectName of the account's edit
    const char* editObjeto;    // objectName of the cost object's edit
    // The exit rules' refusals, the same wherever the pair is asked.
    const char* contaNaoEncontrada = "Conta Contábil não encontrada, por favor, verifique";
    const char* objetoNaoEncontrado = "Objeto Custo não encontrado, por favor, verifique!";
    const char* objetoNaoVinculado =
        "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada.";
    const char* contaObrigatoria;   // the save's check: the box is on and no account
    const char* objetoObrigatorio;  // the save's check: the account needs a cost object
};

// The account row of that number in the filter: its id, whether it requires a cost centre.
struct ContaFolha {
    db::Value codigoContaContabil;
    bool exigeCentroCusto = false;
    std::string descricao;
};

// The lookup text of the accounts offered: leaf, active, visible to finance, of the company or
// of a company that pairs it as its branch. `empresa` is an integer.
std::string TextoContasFolha(std::int64_t empresa);

// The account of that number within the filter, or nullopt.
std::optional<ContaFolha> LeContaFolha(db::Connection& conexao, const db::Value& conta,
                                       std::int64_t empresa);

// The account's id when it restricts its cost objects (unified chart, a cost centre
// required, linked objects present); null otherwise.
db::Value ContaQueRestringeObjetos(db::Connection& conexao, const db::Value& conta,
                                   std::int64_t empresa, bool planoContasUnificado);

// The lookup text of the active cost objects, restricted to the account's when it says so.
std::string TextoObjetosCusto(const db::Value& contaQueRestringe);

// The exit rules, through the coded field bound to the rule's columns.
class RegrasContaObjetoCusto {
  public:
    RegrasContaObjetoCusto(const ContaObjetoCusto& colunas, RegistroDetalhe& registro,
                           const int& planoContasUnificado);

    const ContaObjetoCusto& Colunas() const { return colunas_; }

    // Leaving the account: empty text clears the account and its description; an account
    // outside the filter is refused (warning), cleared, and the focus stays.
    void SaidaConta(CampoCodificadoLigado& campo) const;
    // Leaving the cost object (only while the record is edited or inserted): unknown,
    // inactive or (with `verificaConta`) not linked to the account: warning, cleared, focus.
    void SaidaObjeto(CampoCodificadoLigado& campo, bool verificaConta) const;
    // The lookup text of the cost-object button.
    std::string TextoObjetos() const;

    // The save's checks: without an account, or without the cost object the account needs,
    // a warning and a silent stop.
    void VerificaGravacao(const QString& textoConta, const QString& textoObjeto) const;

  private:
    std::int64_t empresa() const;
    db::Connection& conexao() const;

    const ContaObjetoCusto& colunas_;
    RegistroDetalhe& registro_;
    const int& planoContasUnificado_;
};

}  // namespace korva::parametros
