// The first block of the save rules (V1 to V34), one row per rule, in the order they run.

#include <cstdlib>
#include <string>

#include "parametros/registro/telas.h"
#include "parametros/validacao/regras.h"
#include "parametros/validacao/rotinas.h"

namespace korva::parametros::validacao {

namespace {

using C = const Contexto&;

// The company's own account of that number, else its head office's.
constexpr const char* kContaDaEmpresaOuMatriz =
    "C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
    "KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)";

// Holds the first table of save rules as a static vector of Regra rows, read by callers through
// RegrasGerais as a span. Each row pairs an optional condicao or verificacao with a message and a
// screen place (onde or foco), or with escritas that set a column from a constant, a lambda or a
// Busca lookup. Small helpers test the fiscal series range, pick the DANFE text and check the
// ICMS-ST advance group. Busca builders describe code-to-id lookups for client situations and
// title species. The SQL constants are run through Existe with named binds taken from the record.
constexpr const char* kSqlCategoriaSaidaTransferencia =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE "
    "C.SEQUENCIAL_CATEGORIA_PEDIDO = :VALOR AND C.OPERACAO = 'R'";

// The query finds a row when a permission entry has ID_PARAMETRO equal to the record's company
// code; V22 turns that into 1 or 0 for VISUALIZAR_TIPO_AGENTE.
constexpr const char* kSqlPermissaoTipoAgente =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_VEN.PERMISSAO_TIPO_AGENTE T WHERE T.ID_PARAMETRO = "
    ":CODIGO_EMPRESA";

// Shared by V28 and V29, so both report the same text, each against a different column of the ICMS
// page.
constexpr const char* kMensagemIcmsStAntecipado =
    "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado "
    "estiver preenchido, os demais também deverão conter valores! ";
// Shared by V34g and V34h, which check two different receivable-freight columns with the same
// wording.
constexpr const char* kMensagemContaReceberFrete =
    "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo "
    "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ";

// Builds a lookup of SEQUENCIAL_SITUACAO_CLIENTE by CODIGO_SITUACAO, with the key read from the
// record column named by codigo; V18 to V21 each call it with a different source column.
constexpr Busca situacaoCliente(const char* codigo) {
    return {.tabela = "KORVA_FIN.SITUACAO_CLIENTE",
            .resultado = "SEQUENCIAL_SITUACAO_CLIENTE",
            .chave = "CODIGO_SITUACAO",
            .origem = codigo};
}

// Same shape as situacaoCliente for title species: V23, V24 and V26 use it to turn a species code
// column into SEQUENCIAL_ESPECIE_TITULO.
constexpr Busca especieTitulo(const char* codigo) {
    return {.tabela = "KORVA_FIN.ESPECIE_TITULO",
            .resultado = "SEQUENCIAL_ESPECIE_TITULO",
            .chave = "CODIGO_ESPECIE",
            .origem = codigo};
}

// A fiscal series of rural-producer invoices: 920 to 969. A series that is not a number is
// outside the range too.
bool serieForaDoIntervalo(C r, const char* coluna) {
    // An empty column returns false, so an unset series never raises V5 or V6; only a typed value
    // is judged.
    if (r.Vazio(coluna)) return false;
    const std::string texto = r.Texto(coluna);
    // strtol leaves fim on the first character it could not use, which is how non-numeric text is
    // detected below; leading blanks are skipped by strtol itself.
    char* fim = nullptr;
    // A value too large for long comes back as LONG_MAX, which lands above 969 and is reported as
    // out of range.
    const long serie = std::strtol(texto.c_str(), &fim, 10);
    while (fim && *fim == ' ') ++fim;
    // Trailing blanks were skipped just above, so "925 " passes; fim still at the start means no
    // digit was read ("A1"), and any other leftover character ("92X") also counts as out of range.
    if (fim == texto.c_str() || (fim && *fim != '\0')) return true;
    // Both bounds are inclusive: 920 and 969 pass, 919 and 970 fail.
    return serie < 920 || serie > 969;
}

// Supplies the DANFE additional-data text checked by V12, preferring what the open detail screen
// holds over the column of the record.
std::string textoDanfe(C r) {
    // Detalhe() may give no screen; in that case the record column is used.
    if (TelaDetalhe* tela = r.Detalhe()) {
        // The screen text wins only when the screen returns a value; otherwise control falls
        // through to the record column.
        if (auto texto = tela->TextoDadosAdicionaisDanfe()) return *texto;
    }
    return r.Texto("DADOS_ADICIONAIS_DANFE");
}

// Lets V15 and V16 check a category only for a new record or when that category column changed, so
// an unchanged saved value is not checked again.
bool inserindoOuAlterado(C r, const char* coluna) {
    return r.Inserindo() || r.Alterado(coluna);
}

// The unified chart means exactly 1; V29 tests for 0 instead, so any other value satisfies neither
// test.
bool planoUnificado(C r) {
    return r.PlanoContasUnificado() == 1;
}

// ICMS-ST advance payment: none of its fields, or all of them.
bool icmsStAntecipadoIncompleto(C r) {
    // "None" treats a zero or negative company and account as absent, together with an empty
    // species code.
    const bool nenhum = r.Numero("EMPRESA_LOCAL_ICMSST_ANT") <= 0 && r.Numero("CONTA") <= 0 &&
                        r.Vazio("CODIGO_ESPECIE_ANT");
    // "All" only needs the two numbers non-null and the species code non-empty.
    const bool todos =
        !r.Nulo("EMPRESA_LOCAL_ICMSST_ANT") && !r.Nulo("CONTA") && !r.Vazio("CODIGO_ESPECIE_ANT");
    return !nenhum && !todos;
}

// Rows run in vector order. V1 refuses when LIMITA_DATA_ROMANEIO is set and the day count is 0 or
// negative; V2 and V3 put 0 into their columns only while those are null. Rows V17 to V26 and V32
// have escritas and no condicao.
const std::vector<Regra> kRegras = {
    {.id = "V1",
     .condicao =
         [](C r) { return r.Um("LIMITA_DATA_ROMANEIO") && r.Numero("DIAS_DATA_ROMANEIO") <= 0; },
     .mensagem =
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet2"},
              .coluna = "DIAS_DATA_ROMANEIO",
              .legenda = "Parâmetros Gerais"}},
    {.id = "V2",
     .condicao = [](C r) { return r.Nulo("HR_EXECUCAO_MAIOR_ACUMULO"); },
     .escritas = {{.coluna = "HR_EXECUCAO_MAIOR_ACUMULO",
                   .valor = [](C) { return db::Value(0); }}}},
    {.id = "V3",
     .condicao = [](C r) { return r.Nulo("HORA_BLOQUEIO_INATIVIDADE"); },
     .escritas = {{.coluna = "HORA_BLOQUEIO_INATIVIDADE",
                   .valor = [](C) { return db::Value(0); }}}},
    {.id = "V4",
     .condicao =
         [](C r) {
             // Fills the routine name only when automatic blocking is enabled and the column is
             // null, so a routine already chosen is left as it is.
             return r.Um("PROCESSA_BLOQUEIO_AUTOMATICO") && r.Nulo("ROTINA_BLOQUEIO_INADIMPLENCIA");
         },
     .escritas =
         {{.coluna = "ROTINA_BLOQUEIO_INADIMPLENCIA",
           .valor = [](C) { return db::Value("KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"); }}}},
    {.id = "V5",
     .condicao = [](C r) { return serieForaDoIntervalo(r, "SERIE_NFE_ENT_PRODUTOR_RURAL"); },
     .mensagem = "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! "
                 "Por favor, verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "SERIE_NFE_ENT_PRODUTOR_RURAL",
              .legenda = "Faturamento › Espécie / Série Notas Fiscais"}},
    {.id = "V6",
     .condicao = [](C r) { return serieForaDoIntervalo(r, "SERIE_NFE_SAI_PRODUTOR_RURAL"); },
     .mensagem = "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por "
                 "favor, verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "SERIE_NFE_SAI_PRODUTOR_RURAL",
              .legenda = "Faturamento › Espécie / Série Notas Fiscais"}},
    {.id = "V7",
     .condicao =
         [](C r) {
             // V7 and V8 both hang on PROCESSA_BLOQUEIO_INATIVIDADE; each points at its own
             // missing field on the same blocking page.
             return r.Um("PROCESSA_BLOQUEIO_INATIVIDADE") && r.Nulo("QUANTIDADE_DIAS_DESBLOQUEADO");
         },
     .mensagem = "Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / "
                 "Desbloqueio Cliente",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet9"},
              .coluna = "QUANTIDADE_DIAS_DESBLOQUEADO",
              .legenda = "Crédito e Cobrança › Bloqueio / Desbloqueio Cliente"}},
    {.id = "V8",
     .condicao =
         [](C r) {
             // V9 and V10 require the cancellation write-off type and instruction with no flag at
             // all; V12 hands the DANFE text to ValidaTrechoConsumidorFinal and warns on false;
             // V13 and V14 force the OBRIGA flags to 0 whenever the matching UTILIZA flag is 0.
             return r.Um("PROCESSA_BLOQUEIO_INATIVIDADE") && r.Nulo("ULTIMA_COMPRA_REALIZADA");
         },
     .mensagem = "Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba "
                 "Bloqueio / Desbloqueio Cliente",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet9"},
              .coluna = "ULTIMA_COMPRA_REALIZADA",
              .legenda = "Crédito e Cobrança › Bloqueio / Desbloqueio Cliente"}},
    {.id = "V9",
     .condicao = [](C r) { return r.Nulo("CODIGO_BAIXA_CANCELAMENTO_NOTA"); },
     .mensagem =
         "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "CODIGO_BAIXA_CANCELAMENTO_NOTA",
              .legenda = "Faturamento › Cancelamento Nota"}},
    {.id = "V10",
     .condicao = [](C r) { return r.Nulo("CODIGO_INSTRUCAO_CANCELAMENTO"); },
     .mensagem =
         "É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "CODIGO_INSTRUCAO_CANCELAMENTO",
              .legenda = "Faturamento › Cancelamento Nota"}},
    {.id = "V11",
     .condicao = [](C r) { return r.Nulo("VALIDA_LINHA_PROD_PEDIDO_WEB"); },
     .escritas = {{.coluna = "VALIDA_LINHA_PROD_PEDIDO_WEB",
                   .valor = [](C) { return db::Value(0); }}}},
    {.id = "V12",
     .condicao = [](C r) { return !ValidaTrechoConsumidorFinal(textoDanfe(r)); },
     .mensagem =
         "Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor "
         "final.\r\n"
         "A variável <inicio_trecho_consumidor_final> deve estar posicionada ANTES da variável "
         "<final_trecho_consumidor_final> ",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "DADOS_ADICIONAIS_DANFE",
              .legenda = "Faturamento › Dados Adicionais Danfe"}},
    {.id = "V13",
     .condicao = [](C r) { return r.Numero("UTILIZA_NUMERO_LOTE_RECEPCAO") == 0; },
     .escritas = {{.coluna = "OBRIGA_NUMERO_LOTE_RECEPCAO",
                   .valor = [](C) { return db::Value(0); }}}},
    {.id = "V14",
     .condicao = [](C r) { return r.Numero("UTILIZA_DATA_VALIDADE_RECEPCAO") == 0; },
     .escritas = {{.coluna = "OBRIGA_DATA_VALIDADE_RECEPCAO",
                   .valor = [](C) { return db::Value(0); }}}},
    {.id = "V15",
     .condicao = [](C r) { return inserindoOuAlterado(r, "CATEGORIA_FRETE_SAIDA"); },
     .verificacao = [](C r) { return CategoriaPedidoRecusada(r, "CATEGORIA_FRETE_SAIDA"); },
     // "Frete" › "Frete CTRC" › "Saídas - CTRC" › "Notas de Saída"
     .foco = {.paginas = {"TabSheet6", "TabSheet12", "TabSheet17"},
              .controle = "DBEdit58",
              .legenda = "Frete › Frete CTRC › Saídas - CTRC › Notas de Saída"},
     .efeito = Efeito::Para},
    {.id = "V16",
     .condicao = [](C r) { return inserindoOuAlterado(r, "CATEGORIA_TRANSFERENCIA"); },
     .verificacao = [](C r) { return CategoriaPedidoRecusada(r, "CATEGORIA_TRANSFERENCIA"); },
     // "Parâmetros Gerais" › "Transferência"
     .foco = {.paginas = {"TabSheet2", "tabTransferencia"},
              .controle = "DBEdit57",
              .legenda = "Parâmetros Gerais › Transferência"},
     .efeito = Efeito::Para},
    {.id = "V17", .escritas = {{.coluna = "RAZAO_SOCIAL", .valor = NomeEmpresa}}},
    {.id = "V18",
     .escritas = {{.coluna = "SITUACAO_CLIENTE_AUTO_BLOQUEIO",
                   .busca = situacaoCliente("CODIGO_SITUACAO")}}},
    {.id = "V19",
     .escritas = {{.coluna = "SITUACAO_CLIENTE_DESBLOQUEADO",
                   .busca = situacaoCliente("CODIGO_SITUACAO_DESBLOQUEIO")}}},
    {.id = "V20",
     .escritas = {{.coluna = "SITUACAO_CLIENTE_INATIVO",
                   .busca = situacaoCliente("CODIGO_SITUACAO_INATIVO")}}},
    {.id = "V21",
     .escritas = {{.coluna = "SITUACAO_CLIENTE_PRECADASTRADO",
                   .busca = situacaoCliente("COD_SIT_CLI_PRECAD")}}},
    {.id = "V22",
     .escritas = {{.coluna = "VISUALIZAR_TIPO_AGENTE",
                   .valor =
                       [](C r) {
                           // Existe yields true when the permission query returns a row and the
                           // ternary maps it to 1 or 0; V22 has no condicao, so nothing in this
                           // row keeps a value that was already stored.
                           return db::Value(
                               r.Existe(kSqlPermissaoTipoAgente,
                                        {{"CODIGO_EMPRESA", r.Valor("CODIGO_EMPRESA")}})
                                   ? 1
                                   : 0);
                       }}}},
    {.id = "V23",
     .escritas = {{.coluna = "ESPECIE_TITULO_ICMS", .busca = especieTitulo("CODIGO_ESPECIE")}}},
    {.id = "V24",
     .escritas = {{.coluna = "ESPECIE_TITULO_ICMSST_ANT",
                   .busca = especieTitulo("CODIGO_ESPECIE_ANT")}}},
    {.id = "V25",
     .escritas = {{.coluna = "CONTA_CONTABIL_ICMSST_ANT",
                   .busca = {.tabela = "KORVA_FIS.CONTA_CONTABIL C",
                             .resultado = "C.CODIGO_CONTA_CONTABIL",
                             .chave = "C.CONTA",
                             .origem = "CONTA",
                             .condicao = kContaDaEmpresaOuMatriz,
                             .ordem = "DECODE(C.CODIGO_EMPRESA, :CODIGO_EMPRESA, 0, 1)"}}}},
    {.id = "V26",
     .escritas = {{.coluna = "ESPECIE_TITULO_MEIA_NOTA",
                   .busca = especieTitulo("CODIGO_ESPECIE_MEIA_NOTA")}}},
    {.id = "V27",
     .condicao =
         [](C r) {
             // Checked only when abatement on devolution is enabled; this row names a foco rather
             // than onde, pointing at the column's edit on the devolution page.
             return r.Um("ABATIMENTO_TITULO_DEVOLUCAO") && r.Nulo("CODIGO_BAIXA_DEVOLUCAO");
         },
     .mensagem =
         "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!",
     .tipo = TipoMensagem::Erro,
     // "Devolução Nota de Saída": the edit of the column
     .foco = {.paginas = {"TabSheet24"},
              .coluna = "CODIGO_BAIXA_DEVOLUCAO",
              .legenda = "Devolução Nota de Saída"},
     .efeito = Efeito::Para},
    {.id = "V28",
     .condicao = icmsStAntecipadoIncompleto,
     .mensagem = kMensagemIcmsStAntecipado,
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet8"}, .coluna = "CONTA", .legenda = "ICMS"}},
    {.id = "V29",
     .condicao =
         [](C r) {
             // Without the unified chart (value 0), an account set with no cost object raises the
             // same message as V28, shown at the cost-object column.
             return r.PlanoContasUnificado() == 0 && !r.Nulo("CONTA") &&
                    r.Nulo("OBJETO_CUSTO_ICMSST_ANT");
         },
     .mensagem = kMensagemIcmsStAntecipado,
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet8"}, .coluna = "OBJETO_CUSTO_ICMSST_ANT", .legenda = "ICMS"}},
    {.id = "V30",
     .condicao =
         [](C r) {
             // V30 and V31 both need ContaIcmsStAberta, the unified chart and a filled CONTA; V30
             // asks for the missing cost object only when PossuiCentroCustoIcmsSt returns exactly
             // 1.
             return ContaIcmsStAberta(r) && planoUnificado(r) && PossuiCentroCustoIcmsSt(r) == 1 &&
                    !r.Nulo("CONTA") && r.Nulo("OBJETO_CUSTO_ICMSST_ANT");
         },
     .mensagem = "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos "
                 "da Guia de ICMS-ST Antecipado! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet8"}, .coluna = "OBJETO_CUSTO_ICMSST_ANT", .legenda = "ICMS"}},
    {.id = "V31",
     .condicao =
         [](C r) {
             // V31 needs PossuiObjetoCustoIcmsSt of at least 1 and refuses when
             // ObjetoCustoPermitido rejects the chosen object for the account that
             // ContaContabilIcmsSt returns.
             return ContaIcmsStAberta(r) && planoUnificado(r) && PossuiObjetoCustoIcmsSt(r) >= 1 &&
                    !r.Nulo("CONTA") &&
                    !ObjetoCustoPermitido(r, ContaContabilIcmsSt(r),
                                          r.Valor("OBJETO_CUSTO_ICMSST_ANT"));
         },
     .mensagem = "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST "
                 "Antecipado não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet8"}, .coluna = "OBJETO_CUSTO_ICMSST_ANT", .legenda = "ICMS"}},
    {.id = "V32",
     .escritas = {{.coluna = "ID_CATEGORIA_VIAGEM",
                   .busca = {.tabela = "KORVA_FRO.CATEGORIA_VIAGEM",
                             .resultado = "ID_CATEGORIA_VIAGEM",
                             .chave = "CODIGO",
                             .origem = "CODIGO_CATEGORIA_VIAGEM"}}}},
    {.id = "V33",
     .condicao =
         [](C r) {
             // Unlike V16, this test is not limited to inserts or changed columns: a filled
             // category must have a CATEGORIA_PEDIDO row with OPERACAO 'R', or it is reported as
             // invalid.
             return !r.Nulo("CATEGORIA_TRANSFERENCIA") &&
                    !r.Existe(kSqlCategoriaSaidaTransferencia,
                              {{"VALOR", r.Valor("CATEGORIA_TRANSFERENCIA")}});
         },
     .mensagem = "Categoria de Saída de Transferência inválida! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet2"},
              .coluna = "CATEGORIA_TRANSFERENCIA",
              .legenda = "Parâmetros Gerais › Transferência"}},
    // V34: the accounting rules, only with the unified chart of accounts.
    {.id = "V34a",
     .requisito = planoUnificado,
     .prepara = VerificaContaContabilIcms,
     .condicao =
         [](C r) {
             // V34a is the only row in this table with prepara and simula set; its condition
             // checks the chosen ICMS cost object against the account from ContaContabilIcms, and
             // only when PossuiObjetoCustoIcms is at least 1.
             return PossuiObjetoCustoIcms(r) >= 1 &&
                    !ObjetoCustoPermitido(r, ContaContabilIcms(r), r.Valor("OBJETO_CUSTO_ICMS"));
         },
     .mensagem =
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet8"}, .coluna = "OBJETO_CUSTO_ICMS", .legenda = "ICMS"},
     .simula = SimulaContaContabilIcms},
    {.id = "V34b",
     .requisito = planoUnificado,
     .condicao =
         [](C r) { return !r.Nulo("EMPENHO_ICMS") && !EmpenhoFinanceiroAtivo(r, "EMPENHO_ICMS"); },
     .mensagem = "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário "
                 "configurá-la no cadastro de Plano de Contas! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet8"}, .coluna = "EMPENHO_ICMS", .legenda = "ICMS"}},
    {.id = "V34c",
     .requisito = planoUnificado,
     .condicao =
         [](C r) {
             // V34c to V34e share one shape: a filled category column must pass
             // CategoriaEntradaAtiva, and each reports on its own page and column.
             return !r.Nulo("CATEGORIA_FRETE_VENDA") &&
                    !CategoriaEntradaAtiva(r, "CATEGORIA_FRETE_VENDA");
         },
     .mensagem = "Categoria de Entrada de venda não está ativa! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet6"}, .coluna = "CATEGORIA_FRETE_VENDA", .legenda = "Frete"}},
    {.id = "V34d",
     .requisito = planoUnificado,
     .condicao =
         [](C r) {
             // Like V34c, but for the transfer freight category; a null column is not checked.
             return !r.Nulo("CATEGORIA_FRETE_TRANSFERENCIA") &&
                    !CategoriaEntradaAtiva(r, "CATEGORIA_FRETE_TRANSFERENCIA");
         },
     .mensagem = "Categoria de Entrada de transferência não está ativa! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet6"},
              .coluna = "CATEGORIA_FRETE_TRANSFERENCIA",
              .legenda = "Frete"}},
    {.id = "V34e",
     .requisito = planoUnificado,
     .condicao =
         [](C r) {
             // The general entry category lives on the general page rather than on the freight
             // page used by V34c and V34d.
             return !r.Nulo("CATEGORIA_ENTRADA") && !CategoriaEntradaAtiva(r, "CATEGORIA_ENTRADA");
         },
     .mensagem = "Categoria de Entrada não está ativa! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet2"},
              .coluna = "CATEGORIA_ENTRADA",
              .legenda = "Parâmetros Gerais"}},
    {.id = "V34f",
     .requisito = planoUnificado,
     .condicao =
         [](C r) {
             // V34b, V34f, V34g and V34h follow the same pattern with EmpenhoFinanceiroAtivo for
             // their EMPENHO columns, each skipped when its column is null.
             return !r.Nulo("EMPENHO_FRETE") && !EmpenhoFinanceiroAtivo(r, "EMPENHO_FRETE");
         },
     .mensagem = "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É necessário "
                 "configurá-la no cadastro de Plano de Contas! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet6"}, .coluna = "EMPENHO_FRETE", .legenda = "Frete"}},
    {.id = "V34g",
     .requisito = planoUnificado,
     .condicao =
         [](C r) {
             // The two receivable-freight columns are checked separately, so each can raise
             // kMensagemContaReceberFrete on its own.
             return !r.Nulo("EMPENHO_RECEBER_DE_FRETE") &&
                    !EmpenhoFinanceiroAtivo(r, "EMPENHO_RECEBER_DE_FRETE");
         },
     .mensagem = kMensagemContaReceberFrete,
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet6"}, .coluna = "EMPENHO_RECEBER_DE_FRETE", .legenda = "Frete"}},
    {.id = "V34h",
     .requisito = planoUnificado,
     .condicao =
         [](C r) {
             // Last row of the table; all of V34a to V34h carry planoUnificado as requisito.
             return !r.Nulo("EMPENHO_RECEBER_FE_FRETE") &&
                    !EmpenhoFinanceiroAtivo(r, "EMPENHO_RECEBER_FE_FRETE");
         },
     .mensagem = kMensagemContaReceberFrete,
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet6"}, .coluna = "EMPENHO_RECEBER_FE_FRETE", .legenda = "Frete"}},
};

}  // namespace

// Returns a view over the namespace-scope vector, which lives for the whole program, so the span
// stays valid after the call.
std::span<const Regra> RegrasGerais() {
    return kRegras;
}

}  // namespace korva::parametros::validacao
