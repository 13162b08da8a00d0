/*
 * Implements the save checks for the parameters record: a marker check on the DANFE text, a
 * conversion of the module's order-category refusal into a local `Recusa`, existence tests run
 * through `Contexto::Existe`, and readers of the detail screen's ICMS and ICMS-ST account queries.
 * The ICMS helpers reach the screen through `contas()`, which yields null without a detail screen;
 * callers then return 0, an empty value or do nothing. While the context simulates, ICMS readings
 * come from `leContaIcms` rather than the screen's query. `SimulaContaContabilIcms` uses that same
 * reading to write the cost-object columns.
 */
#include "parametros/validacao/rotinas.h"

#include "db/field.h"
#include "db/query.h"
#include "module/routines.h"
#include "parametros/detail/contas_icms.h"
#include "parametros/registro/telas.h"

namespace korva::parametros::validacao {

namespace {

// Both markers are matched literally, and only the first occurrence of each is looked at.
constexpr std::string_view kInicioConsumidor = "<inicio_trecho_consumidor_final>";
constexpr std::string_view kFinalConsumidor = "<final_trecho_consumidor_final>";

// `:VALOR` takes the column's current value; a row comes back only for an active commitment whose
// financial-type flag is 1.
constexpr const char* kSqlEmpenhoFinanceiro =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_GER.EMPENHO E WHERE E.ATIVO = 1 AND "
    "E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = :VALOR";

constexpr const char* kSqlCategoriaEntradaAtiva =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE "
    "C.SEQUENCIAL_CATEGORIA_ENTRADA = :VALOR AND C.ATIVA = 1";

// The EXISTS ties the cost object to the account through the link table, so an active object not
// linked to `:CONTA` gives no row.
constexpr const char* kSqlObjetoCustoDaConta =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND "
    "O.CODIGO_OBJETO_CUSTO = :OBJETO AND EXISTS (SELECT 1 FROM "
    "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
    "AND X.CODIGO_CONTA_CONTABIL = :CONTA)";

// Every caller checks the result for null, which stands for "no detail screen".
ContasIcms* contas(const Contexto& contexto) {
    TelaDetalhe* tela = contexto.Detalhe();
    return tela ? &tela->ContasContabeisIcms() : nullptr;
}

// While simulating, the ICMS account query is not reopened: the same statement runs apart
// for the commitment the record holds now.
struct ContaIcmsLida {
    // Defaults of 0 and empty values are what callers get when there is no detail screen;
    // `SimulaContaContabilIcms` compares the two flags to exactly 1 and 0.
    double centroCusto = 0;
    double objetosCusto = 0;
    db::Value conta;
    db::Value objetoUnico;
    db::Value descricaoObjeto;
};

// Copies only the SQL text into a new query on the context's connection, so the screen's own query
// keeps its state, and binds CODIGO_EMPENHO to the record's EMPENHO_ICMS.
ContaIcmsLida leContaIcms(const Contexto& contexto) {
    ContaIcmsLida lida;
    const ContasIcms* c = contas(contexto);
    if (!c) return lida;
    db::Query consulta(&contexto.Conexao());
    consulta.SetSQLText(c->Q_ContaContabilIcms.SQL().Text());
    consulta.ParamByName("CODIGO_EMPENHO").SetValue(contexto.Valor("EMPENHO_ICMS"));
    consulta.Open();
    lida.centroCusto = ContasIcms::PossuiCentroCusto(consulta);
    lida.objetosCusto = ContasIcms::PossuiObjetoCusto(consulta);
    lida.conta = ContasIcms::CodigoContaContabil(consulta);
    // On an empty result the object and its description stay empty; otherwise they come from the
    // first row after Open.
    if (!consulta.IsEmpty()) {
        lida.objetoUnico = consulta.FieldByName("CODIGO_OBJETO_CUSTO").AsVariant();
        lida.descricaoObjeto = consulta.FieldByName("DESCRICAO").AsVariant();
    }
    return lida;
}

}  // namespace

// For example, "a<start>b<end>" gives true; "<end>x<start>" gives false, since the first end comes
// before the start; text with only an end marker gives true.
bool ValidaTrechoConsumidorFinal(std::string_view texto) {
    const std::size_t inicio = texto.find(kInicioConsumidor);
    if (inicio == std::string_view::npos) return true;
    const std::size_t final = texto.find(kFinalConsumidor);
    return final != std::string_view::npos && final >= inicio;
}

// A module refusal of kind Erro stays an error, and any other kind becomes a warning; its text and
// title are carried over.
std::optional<Recusa> CategoriaPedidoRecusada(const Contexto& contexto, std::string_view coluna) {
    const std::optional<module::Recusa> recusa =
        module::RecusaCategoriaPedido(contexto.Numero(coluna));
    if (!recusa) return std::nullopt;
    return Recusa{
        recusa->tipo == module::Recusa::Tipo::Erro ? TipoMensagem::Erro : TipoMensagem::Aviso,
        recusa->texto, recusa->titulo};
}

db::Value NomeEmpresa(const Contexto& contexto) {
    TelaDetalhe* tela = contexto.Detalhe();
    // The chooser shows the record's company; its row of the list is the current one.
    if (tela) {
        // Without a detail screen, or when the list has no row for the code, the record's
        // RAZAO_SOCIAL value is returned.
        if (auto nome = tela->NomeEmpresaListada(contexto.Valor("CODIGO_EMPRESA"))) return *nome;
    }
    return contexto.Valor("RAZAO_SOCIAL");
}

bool EmpenhoFinanceiroAtivo(const Contexto& contexto, std::string_view coluna) {
    return contexto.Existe(kSqlEmpenhoFinanceiro, {{"VALOR", contexto.Valor(coluna)}});
}

bool CategoriaEntradaAtiva(const Contexto& contexto, std::string_view coluna) {
    return contexto.Existe(kSqlCategoriaEntradaAtiva, {{"VALOR", contexto.Valor(coluna)}});
}

bool ObjetoCustoPermitido(const Contexto& contexto, const db::Value& conta,
                          const db::Value& objeto) {
    return contexto.Existe(kSqlObjetoCustoDaConta, {{"OBJETO", objeto}, {"CONTA", conta}});
}

void VerificaContaContabilIcms(const Contexto& contexto) {
    // Without a detail screen nothing is checked.
    if (ContasIcms* c = contas(contexto)) {
        c->verifica_conta_contabil(contexto.Valor("EMPENHO_ICMS"));
    }
}

bool ContaIcmsStAberta(const Contexto& contexto) {
    const ContasIcms* c = contas(contexto);
    // Callers should test this first, because the ICMS-ST readers below read the query without
    // checking that it is open.
    return c && c->Q_ContaContabilIcmsSt.Active();
}

double PossuiCentroCustoIcmsSt(const Contexto& contexto) {
    const ContasIcms* c = contas(contexto);
    return c ? ContasIcms::PossuiCentroCusto(c->Q_ContaContabilIcmsSt) : 0;
}

double PossuiObjetoCustoIcmsSt(const Contexto& contexto) {
    const ContasIcms* c = contas(contexto);
    return c ? ContasIcms::PossuiObjetoCusto(c->Q_ContaContabilIcmsSt) : 0;
}

db::Value ContaContabilIcmsSt(const Contexto& contexto) {
    const ContasIcms* c = contas(contexto);
    return c ? ContasIcms::CodigoContaContabil(c->Q_ContaContabilIcmsSt) : db::Value{};
}

double PossuiObjetoCustoIcms(const Contexto& contexto) {
    // Each call runs its own query for the current commitment, so two calls in a row query the
    // database twice.
    if (contexto.Simulando()) return leContaIcms(contexto).objetosCusto;
    const ContasIcms* c = contas(contexto);
    return c ? ContasIcms::PossuiObjetoCusto(c->Q_ContaContabilIcms) : 0;
}

db::Value ContaContabilIcms(const Contexto& contexto) {
    if (contexto.Simulando()) return leContaIcms(contexto).conta;
    const ContasIcms* c = contas(contexto);
    return c ? ContasIcms::CodigoContaContabil(c->Q_ContaContabilIcms) : db::Value{};
}

void SimulaContaContabilIcms(const Contexto& contexto) {
    if (!contas(contexto)) return;
    // The routine's three outcomes: the account's only cost object, the user's choice kept,
    // or no cost object at all.
    const ContaIcmsLida lida = leContaIcms(contexto);
    // For example, flags 1 and 1 write the single object; a cost-centre flag of 0 clears both
    // columns; 1 and 3 leave what the user typed.
    if (lida.centroCusto == 1 && lida.objetosCusto == 1) {
        contexto.Escreve("OBJETO_CUSTO_ICMS", lida.objetoUnico);
        contexto.Escreve("DESCRICAO_OBJETO_ICMS", lida.descricaoObjeto);
    } else if (lida.centroCusto == 0) {
        contexto.Escreve("OBJETO_CUSTO_ICMS", db::Value{});
        contexto.Escreve("DESCRICAO_OBJETO_ICMS", db::Value{});
    }
}

}  // namespace korva::parametros::validacao
