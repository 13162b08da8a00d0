/*
 * Checks an accounting account and its cost object as the user leaves each edit and again at save,
 * against one account filter. The free functions build the lookup texts and read the account row;
 * RegrasContaObjetoCusto feeds them the record's account column, the chosen company and the
 * unified-chart flag. Under the unified chart, ContaQueRestringeObjetos returns the account's id
 * only when the account requires a cost centre and has linked objects. Both the object lookup and
 * the object exit check then add the same EXISTS clause from vinculoObjeto. Refusals warn, clear
 * the coded field, keep the focus and stop through db::Abort.
 */
#include "parametros/patterns/conta_objeto_custo.h"

#include <QString>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_edit.h"
#include "framework/message_box.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The filter of the accounts; :CODIGO_EMPRESA stands for the company in the bound texts.
constexpr const char* kFiltroContas =
    "CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR "
    "(CC.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL E WHERE "
    "E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA ))) AND "
    "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";

// Only tells whether any link row exists for the account; the selected value is never read.
constexpr const char* kSqlObjetosDaConta =
    "SELECT /*PRG#4512*/ 1 FROM korva_fis.conta_contabil_objeto_custo co WHERE "
    "co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL";

// Both the unknown and the inactive object give no row here; the exit check may append the account
// link clause after the last condition.
constexpr const char* kSqlObjeto =
    "SELECT /*PRG#4512*/ O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM "
    "KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and O.Ativo = 1";

std::string vinculoObjeto(const char* alias, const db::Value& conta) {
    // The account's id comes from the database, a number.
    return std::string(
               " AND EXISTS (SELECT 1 FROM korva_fis.conta_contabil_objeto_custo co "
               "WHERE co.codigo_objeto_custo = ") +
           alias +
           ".codigo_objeto_custo AND co.codigo_conta_contabil = " + std::to_string(conta.toInt()) +
           ")";
}

// Puts the company number in place of every :CODIGO_EMPRESA, so the text can be used with no bound
// parameter. With empresa 12, both marks in kFiltroContas become 12.
std::string comEmpresa(std::string texto, std::int64_t empresa) {
    const std::string marca = ":CODIGO_EMPRESA";
    // The search goes on from the replaced spot; the digits written there cannot form the mark
    // again, so the loop ends.
    for (auto at = texto.find(marca); at != std::string::npos; at = texto.find(marca, at)) {
        texto.replace(at, marca.size(), std::to_string(empresa));
    }
    return texto;
}

}  // namespace

// Unlike LeContaFolha, which binds :CODIGO_EMPRESA, the lookup text carries the company as a
// literal.
std::string TextoContasFolha(std::int64_t empresa) {
    return comEmpresa(std::string("SELECT /*PRG#4512*/ CC.DESCRICAO \"Descrição\", CC.CONTA "
                                  "\"Conta\" FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                          kFiltroContas,
                      empresa);
}

// A null account number returns nullopt without a query. An account outside the filter (inactive,
// hidden from finance, another company, or one with child accounts) also returns nullopt.
std::optional<ContaFolha> LeContaFolha(db::Connection& conexao, const db::Value& conta,
                                       std::int64_t empresa) {
    if (conta.isNull()) return std::nullopt;
    db::Query consulta(&conexao);
    consulta.SetSQLText(std::string("SELECT /*PRG#4512*/ POSSUI_CENTRO_CUSTO, "
                                    "CODIGO_CONTA_CONTABIL, DESCRICAO FROM "
                                    "KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                        kFiltroContas + " AND CC.CONTA = :CONTA");
    consulta.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(empresa));
    consulta.ParamByName("CONTA").SetValue(conta);
    consulta.Open();
    if (consulta.IsEmpty()) return std::nullopt;
    return ContaFolha{
        .codigoContaContabil = consulta.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(),
        .exigeCentroCusto = consulta.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat() == 1,
        .descricao = consulta.FieldByName("DESCRICAO").AsString()};
}

// Null when the chart is not unified, the account is not found, it needs no cost centre, or it has
// no linked objects; only then does the caller leave the objects unrestricted.
db::Value ContaQueRestringeObjetos(db::Connection& conexao, const db::Value& conta,
                                   std::int64_t empresa, bool planoContasUnificado) {
    if (!planoContasUnificado) return {};
    const auto linha = LeContaFolha(conexao, conta, empresa);
    if (!linha || !linha->exigeCentroCusto) return {};
    db::Query objetos(&conexao);
    objetos.SetSQLText(kSqlObjetosDaConta);
    objetos.ParamByName("CODIGO_CONTA_CONTABIL").SetValue(linha->codigoContaContabil);
    objetos.Open();
    return objetos.IsEmpty() ? db::Value{} : linha->codigoContaContabil;
}

// A null account gives every active cost object; otherwise only those linked to that account id.
std::string TextoObjetosCusto(const db::Value& contaQueRestringe) {
    std::string texto =
        "SELECT /*PRG#4512*/ o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM "
        "KORVA_GER.OBJETO_CUSTO o WHERE o.Ativo = 1";
    if (!contaQueRestringe.isNull()) texto += vinculoObjeto("o", contaQueRestringe);
    return texto;
}

// Only references are kept: the columns, the record and the flag must outlive the rules, and each
// call reads the flag's current value.
RegrasContaObjetoCusto::RegrasContaObjetoCusto(const ContaObjetoCusto& colunas,
                                               RegistroDetalhe& registro,
                                               const int& planoContasUnificado)
    : colunas_(colunas), registro_(registro), planoContasUnificado_(planoContasUnificado) {}

std::int64_t RegrasContaObjetoCusto::empresa() const {
    return registro_.EmpresaEscolhida().toInt();
}

db::Connection& RegrasContaObjetoCusto::conexao() const {
    return *registro_.Registro().GetConnection();
}

// Empty text (spaces count as empty) clears both the code and the description before any query.
void RegrasContaObjetoCusto::SaidaConta(CampoCodificadoLigado& campo) const {
    if (campo.Codigo()->text().trimmed().isEmpty()) {
        campo.EscreveDescricao(std::nullopt);
        campo.LimpaCodigo();
        return;
    }
    // The account number is read from the record's column, not from the edit's text.
    const db::Value conta = registro_.Registro().FieldByName(colunas_.colunaConta).AsVariant();
    const auto linha = LeContaFolha(conexao(), conta, empresa());
    if (!linha) {
        framework::MensagemAviso(QString::fromUtf8(colunas_.contaNaoEncontrada));
        campo.EscreveDescricao(std::nullopt);
        campo.LimpaCodigo();
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        // The warning is the only sign of the refusal; the description below is written only for
        // an account that was found.
        db::Abort();
    }
    campo.EscreveDescricao(linha->descricao);
}

// Reads the record's current account each time, so the object lookup follows an account changed
// since the last call.
std::string RegrasContaObjetoCusto::TextoObjetos() const {
    const db::Value conta = registro_.Registro().FieldByName(colunas_.colunaConta).AsVariant();
    return TextoObjetosCusto(
        ContaQueRestringeObjetos(conexao(), conta, empresa(), planoContasUnificado_ == 1));
}

// Outside edit or insert nothing is checked. Empty text clears only the description, not the code.
void RegrasContaObjetoCusto::SaidaObjeto(CampoCodificadoLigado& campo, bool verificaConta) const {
    if (!registro_.EmEdicao()) return;
    if (campo.Codigo()->text().trimmed().isEmpty()) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    std::string texto = kSqlObjeto;
    // Without the unified chart or without verificaConta, only existence and activity are checked.
    if (planoContasUnificado_ == 1 && verificaConta) {
        const db::Value conta = registro_.Registro().FieldByName(colunas_.colunaConta).AsVariant();
        const db::Value restringe = ContaQueRestringeObjetos(conexao(), conta, empresa(), true);
        if (!restringe.isNull()) texto += vinculoObjeto("O", restringe);
    }
    db::Query consulta(&conexao());
    consulta.SetSQLText(texto);
    consulta.ParamByName("CODIGO_OBJETO_CUSTO")
        .SetValue(registro_.Registro().FieldByName(colunas_.colunaObjeto).AsVariant());
    consulta.Open();
    auto recusa = [&](const char* mensagem) {
        framework::MensagemAviso(QString::fromUtf8(mensagem));
        campo.EscreveDescricao(std::nullopt);
        campo.LimpaCodigo();
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    };
    // Unknown, inactive and not linked read alike: no row.
    if (consulta.IsEmpty()) recusa(colunas_.objetoNaoVinculado);
    // The first field is the description, as ordered in kSqlObjeto.
    const std::string descricao = consulta.FieldAt(0).AsString();
    if (descricao.empty()) recusa(colunas_.objetoNaoEncontrado);
    campo.EscreveDescricao(descricao);
}

// Runs in order: a missing account stops first, so the object is checked only once the account
// exists.
void RegrasContaObjetoCusto::VerificaGravacao(const QString& textoConta,
                                              const QString& textoObjeto) const {
    const db::Query& registro = registro_.Registro();
    const db::Field& conta = registro.FieldByName(colunas_.colunaConta);
    // An account column of 0 counts as missing, as does an empty edit text.
    if (conta.IsNull() || conta.AsFloat() == 0 || textoConta.isEmpty()) {
        framework::MensagemAviso(QString::fromUtf8(colunas_.contaObrigatoria));
        db::Abort();
    }
    const auto linha = LeContaFolha(conexao(), conta.AsVariant(), empresa());
    const db::Field& objeto = registro.FieldByName(colunas_.colunaObjeto);
    // An account outside the filter gives no row, so no cost object is demanded for it.
    if (linha && linha->exigeCentroCusto &&
        (objeto.IsNull() || objeto.AsFloat() == 0 || textoObjeto.isEmpty())) {
        framework::MensagemAviso(QString::fromUtf8(colunas_.objetoObrigatorio));
        db::Abort();
    }
}

}  // namespace korva::parametros
