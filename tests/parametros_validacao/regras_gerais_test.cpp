// The first block of the save rules, tried through the detail screen's "&Grava" over the demo
// database: each stopping rule with its message, kind and focus and nothing written; each
// completing rule with the column it writes.

#include <QTabWidget>
#include <QToolButton>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "casos_regras.h"
#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace korva::parametros::testing {
namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kIcmsStAntecipado = QStringLiteral(
    "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado estiver "
    "preenchido, os demais também deverão conter valores! ");
const QString kContaReceberFrete = QStringLiteral(
    "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo Financeiro! "
    "É necessário configurá-la no cadastro de Plano de Contas! ");
const QString kCategoriaDesativada = QStringLiteral("Atenção! Esta categoria está desativada!");
const QString kDanfe = QStringLiteral(
    "Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor "
    "final.\r\nA variável <inicio_trecho_consumidor_final> deve estar posicionada ANTES da "
    "variável <final_trecho_consumidor_final> ");

// Each stop case takes one of two paths on its Modo. Alteracao edits company caso.empresa's
// existing row and requires the row to be unchanged after "&Grava". Any other mode creates a new
// record for company 4 from the list and requires that no row exists for company 4 afterwards.
TEST_P(ParadaTest, StopsWithItsMessageAndWritesNothing) {
    const Parada& caso = GetParam();
    // The setup statements run before any screen opens, so whatever the screen reads already
    // includes them (V29 turns the unified chart off this way).
    for (const auto& sql : caso.banco) executa(sql);
    if (caso.modo == Modo::Alteracao) {
        const std::vector<std::string> antes = linha(caso.empresa);
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(caso.empresa);
        // A change that a completed save would write.
        tela.Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(9.75));
        // The case's own values go in after the 9.75, so a case could overwrite that column too.
        for (const auto& [coluna, valor] : caso.valores) tela.Escreve(coluna, valor);
        // Created just before the click, so it records only the boxes this save shows.
        Caixas caixas;
        tela.B_Grava->click();
        // confere receives the screen and every recorded box, which lets the check cover both the
        // message and the state the screen is left in.
        confere(tela, caixas.vistas());
        // Equal to the snapshot: neither the case's values nor the 9.75 reached the database.
        EXPECT_EQ(linha(caso.empresa), antes);
        // Without this return, an alteration case would go on into the inclusion path below.
        return;
    }
    // The inclusion path selects company 4 through the package before the list opens. It does not
    // use caso.empresa; both Inclusao cases give 4, which matches the count query at the end.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    // Held in lista_, the fixture member that CompletaTest also reads its MainTable from.
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    // Created with Ok and No, unlike the alteration path's empty Caixas, because this path goes
    // through the list's new-record flow.
    Caixas caixas({QMessageBox::Ok, QMessageBox::No});
    // The body runs against the detail screen that btnNovoClick opens. Checking and leaving happen
    // inside it, and rodou later reports whether it ran at all.
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        tela.DBLookupComboBox1CloseUp();
        // What every record needs: the invoice-cancellation codes and rural-producer series
        // within their range (the new record's "1" is not).
        tela.Escreve("CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value(2));
        tela.Escreve("CODIGO_INSTRUCAO_CANCELAMENTO", db::Value(2));
        tela.Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920"));
        tela.Escreve("SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value("921"));
        // Applied after the required values, so a case may override any of them.
        for (const auto& [coluna, valor] : caso.valores) tela.Escreve(coluna, valor);
        tela.B_Grava->click();
        confere(tela, caixas.vistas());
        // Leaves the detail screen once the stopped save has been checked.
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    // Fatal if the body never ran. Otherwise the zero count below would pass even though no save
    // was tried.
    ASSERT_TRUE(novo.rodou());
    // Zero rows for company 4 means the stopped insert wrote nothing.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
              db::Value(0));
}

// Each case gives, in order: name, mode, company, setup SQL, values written, expected message and
// icon, and optionally the box title, tab and control names. Several cases probe one rule from
// different sides. V1 rejects 0, null and -2 days with one message. V5 rejects 919 and 970, just
// outside 920–969, and also the non-numeric "A1". V28 fires for company 2 with only the account
// filled, and for company 1 when the species is emptied.
const Parada kParadas[] = {
    {"V1DiasZero",
     Modo::Alteracao,
     1,
     {},
     {{"LIMITA_DATA_ROMANEIO", db::Value(1)}, {"DIAS_DATA_ROMANEIO", db::Value(0)}},
     QStringLiteral(
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"),
     QMessageBox::Critical},
    {"V1DiasNulos",
     Modo::Alteracao,
     1,
     {},
     {{"LIMITA_DATA_ROMANEIO", db::Value(1)}, {"DIAS_DATA_ROMANEIO", db::Value{}}},
     QStringLiteral(
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"),
     QMessageBox::Critical},
    {"V1DiasNegativos",
     Modo::Alteracao,
     1,
     {},
     {{"LIMITA_DATA_ROMANEIO", db::Value(1)}, {"DIAS_DATA_ROMANEIO", db::Value(-2)}},
     QStringLiteral(
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"),
     QMessageBox::Critical},
    {"V5SerieAbaixo",
     Modo::Alteracao,
     1,
     {},
     {{"SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("919")}},
     QStringLiteral("Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! "
                    "Por favor, verifique!"),
     QMessageBox::Critical},
    {"V5SerieAcima",
     Modo::Alteracao,
     1,
     {},
     {{"SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("970")}},
     QStringLiteral("Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! "
                    "Por favor, verifique!"),
     QMessageBox::Critical},
    {"V5SerieNaoNumerica",
     Modo::Alteracao,
     1,
     {},
     {{"SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("A1")}},
     QStringLiteral("Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! "
                    "Por favor, verifique!"),
     QMessageBox::Critical},
    {"V6SerieAcima",
     Modo::Alteracao,
     1,
     {},
     {{"SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value("970")}},
     QStringLiteral("Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! "
                    "Por favor, verifique!"),
     QMessageBox::Critical},
    {"V7",
     Modo::Alteracao,
     1,
     {},
     {{"PROCESSA_BLOQUEIO_INATIVIDADE", db::Value(1)},
      {"ULTIMA_COMPRA_REALIZADA", db::Value(60)},
      {"QUANTIDADE_DIAS_DESBLOQUEADO", db::Value{}}},
     QStringLiteral("Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / "
                    "Desbloqueio Cliente"),
     QMessageBox::Critical},
    {"V8",
     Modo::Alteracao,
     1,
     {},
     {{"PROCESSA_BLOQUEIO_INATIVIDADE", db::Value(1)},
      {"QUANTIDADE_DIAS_DESBLOQUEADO", db::Value(30)},
      {"ULTIMA_COMPRA_REALIZADA", db::Value{}}},
     QStringLiteral("Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba "
                    "Bloqueio / Desbloqueio Cliente"),
     QMessageBox::Critical},
    {"V9",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value{}}},
     QStringLiteral(
         "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"),
     QMessageBox::Critical},
    {"V10",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_INSTRUCAO_CANCELAMENTO", db::Value{}}},
     QStringLiteral(
         "É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!"),
     QMessageBox::Critical},
    {"V12SoInicio",
     Modo::Alteracao,
     1,
     {},
     {{"DADOS_ADICIONAIS_DANFE", db::Value("Obs. <inicio_trecho_consumidor_final> consumidor")}},
     kDanfe,
     QMessageBox::Warning},
    {"V12FinalAntes",
     Modo::Alteracao,
     1,
     {},
     {{"DADOS_ADICIONAIS_DANFE",
       db::Value("<final_trecho_consumidor_final> x <inicio_trecho_consumidor_final>")}},
     kDanfe,
     QMessageBox::Warning},
    {"V15NovoComCategoriaDesativada",
     Modo::Inclusao,
     4,
     {},
     {{"CATEGORIA_FRETE_SAIDA", db::Value(5)}},
     kCategoriaDesativada,
     QMessageBox::Critical,
     kAtencao,
     "TabSheet6"},
    {"V15CategoriaAlteradaInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"CATEGORIA_FRETE_SAIDA", db::Value(99)}},
     QStringLiteral("Categoria não cadastrada!"),
     QMessageBox::Warning,
     kAtencao,
     "TabSheet6"},
    {"V16NovoComCategoriaDesativada",
     Modo::Inclusao,
     4,
     {},
     {{"CATEGORIA_TRANSFERENCIA", db::Value(6)}},
     kCategoriaDesativada,
     QMessageBox::Critical,
     kAtencao,
     "tabTransferencia",
     "DBEdit57"},
    {"V16CategoriaAlteradaDesativada",
     Modo::Alteracao,
     1,
     {},
     {{"CATEGORIA_TRANSFERENCIA", db::Value(6)}},
     kCategoriaDesativada,
     QMessageBox::Critical,
     kAtencao,
     "tabTransferencia",
     "DBEdit57"},
    {"V27",
     Modo::Alteracao,
     1,
     {},
     {{"ABATIMENTO_TITULO_DEVOLUCAO", db::Value(1)}, {"CODIGO_BAIXA_DEVOLUCAO", db::Value{}}},
     QStringLiteral(
         "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!"),
     QMessageBox::Critical,
     kTituloModulo,
     "TabSheet24"},
    {"V28SoConta",
     Modo::Alteracao,
     2,
     {},
     {{"CONTA", db::Value(210101)}},
     kIcmsStAntecipado,
     QMessageBox::Critical},
    {"V28SemEspecie",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_ESPECIE_ANT", db::Value{}}},
     kIcmsStAntecipado,
     QMessageBox::Critical},
    {"V29SemObjetoCustoForaDoPlanoUnificado",
     Modo::Alteracao,
     1,
     {"UPDATE korva.config_korva SET PLANO_CONTAS_UNIFICADO = 0"},
     {},
     kIcmsStAntecipado,
     QMessageBox::Critical},
    {"V30ContaComCentroDeCustoSemObjeto",
     Modo::Alteracao,
     1,
     {"UPDATE korva_ven.parametros SET CONTA_CONTABIL_ICMSST_ANT = 4 WHERE CODIGO_EMPRESA = 1"},
     {},
     QStringLiteral("É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para "
                    "Pagamentos da Guia de ICMS-ST Antecipado! "),
     QMessageBox::Critical},
    {"V31ObjetoDeOutraConta",
     Modo::Alteracao,
     1,
     {"UPDATE korva_ven.parametros SET CONTA_CONTABIL_ICMSST_ANT = 4, OBJETO_CUSTO_ICMSST_ANT = 2 "
      "WHERE CODIGO_EMPRESA = 1"},
     {},
     QStringLiteral(
         "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado "
         "não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
     QMessageBox::Critical},
    {"V33CategoriaDeVenda",
     Modo::Alteracao,
     1,
     {},
     {{"CATEGORIA_TRANSFERENCIA", db::Value(1)}},
     QStringLiteral("Categoria de Saída de Transferência inválida! "),
     QMessageBox::Critical},
    {"V34aObjetoDeOutraConta",
     Modo::Alteracao,
     1,
     {},
     {{"OBJETO_CUSTO_ICMS", db::Value(2)}},
     QStringLiteral(
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
     QMessageBox::Critical},
    {"V34bEmpenhoNaoFinanceiro",
     Modo::Alteracao,
     1,
     {},
     {{"EMPENHO_ICMS", db::Value(6)}},
     QStringLiteral("Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É "
                    "necessário configurá-la no cadastro de Plano de Contas! "),
     QMessageBox::Critical},
    {"V34cCategoriaDesativada",
     Modo::Alteracao,
     1,
     {},
     {{"CATEGORIA_FRETE_VENDA", db::Value(5)}},
     QStringLiteral("Categoria de Entrada de venda não está ativa! "),
     QMessageBox::Critical},
    {"V34dCategoriaInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"CATEGORIA_FRETE_TRANSFERENCIA", db::Value(99)}},
     QStringLiteral("Categoria de Entrada de transferência não está ativa! "),
     QMessageBox::Critical},
    {"V34eCategoriaDesativada",
     Modo::Alteracao,
     1,
     {},
     {{"CATEGORIA_ENTRADA", db::Value(5)}},
     QStringLiteral("Categoria de Entrada não está ativa! "),
     QMessageBox::Critical},
    {"V34fEmpenhoInativo",
     Modo::Alteracao,
     1,
     {},
     {{"EMPENHO_FRETE", db::Value(5)}},
     QStringLiteral("Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É "
                    "necessário configurá-la no cadastro de Plano de Contas! "),
     QMessageBox::Critical},
    {"V34gEmpenhoNaoFinanceiro",
     Modo::Alteracao,
     1,
     {},
     {{"EMPENHO_RECEBER_DE_FRETE", db::Value(6)}},
     kContaReceberFrete,
     QMessageBox::Critical},
    {"V34hEmpenhoInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"EMPENHO_RECEBER_FE_FRETE", db::Value(99)}},
     kContaReceberFrete,
     QMessageBox::Critical},
};

// Each instance is named after its case so a failure shows the rule. The "Regras" prefix keeps
// these apart from the "Parceiros" instantiations of the same suite.
INSTANTIATE_TEST_SUITE_P(Regras, ParadaTest, ::testing::ValuesIn(kParadas),
                         [](const auto& info) { return std::string(info.param.nome); });

// Completion cases check what a save writes into the record before a later rule stops it. The
// record is edited, the save stops with the expected message, and the column is then read from the
// edited buffer rather than from the database.
TEST_P(CompletaTest, WritesItsColumnIntoTheRecord) {
    const Completa& caso = GetParam();
    // Setup SQL first, so the screen opens on the prepared rows (V22 inserts a permission before
    // opening).
    for (const auto& sql : caso.banco) executa(sql);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(caso.empresa);
    for (const auto& [coluna, valor] : caso.valores) tela.Escreve(coluna, valor);
    // The stop values go in last, so a case's own values cannot undo what makes the save stop.
    for (const auto& [coluna, valor] : caso.parada) tela.Escreve(coluna, valor);
    Caixas caixas;
    tela.B_Grava->click();
    // Exactly one box. A second box, or a different text, means another rule stopped the save
    // before the completions could be checked.
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagemParada);
    // Read from the list's MainTable, the dataset the detail screen edits, because the stopped
    // save never posts the row.
    const db::Field& campo = lista_->MainTable.FieldByName(caso.coluna);
    // The expected value is formatted for the column's own type before comparing text. For
    // example, V2's db::Value(0) on HR_EXECUCAO_MAIOR_ACUMULO is compared in that column's text
    // form. The column name is printed on failure.
    EXPECT_EQ(campo.AsString(), db::fieldText(caso.esperado, campo.DataType())) << caso.coluna;
}

// Each case gives name, company, setup SQL, values written, the column checked and its expected
// value. Pairs show both sides of a rule. V4 fills an empty routine with the package routine but
// keeps one already given. V13 clears the lot obligation when lots are not used (0) and keeps it
// when they are (1). The V25 account resolves by company: 210101 gives 4 for company 1 and 12 for
// company 2's own, 210102 gives 5, and 210105 gives nothing.
const Completa kCompletas[] = {
    {"V2",
     1,
     {},
     {{"HR_EXECUCAO_MAIOR_ACUMULO", db::Value{}}},
     "HR_EXECUCAO_MAIOR_ACUMULO",
     db::Value(0)},
    {"V3",
     1,
     {},
     {{"HORA_BLOQUEIO_INATIVIDADE", db::Value{}}},
     "HORA_BLOQUEIO_INATIVIDADE",
     db::Value(0)},
    {"V4",
     1,
     {},
     {{"PROCESSA_BLOQUEIO_AUTOMATICO", db::Value(1)},
      {"ROTINA_BLOQUEIO_INADIMPLENCIA", db::Value{}}},
     "ROTINA_BLOQUEIO_INADIMPLENCIA",
     db::Value("KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA")},
    {"V4RotinaPropriaFica",
     1,
     {},
     {{"PROCESSA_BLOQUEIO_AUTOMATICO", db::Value(1)},
      {"ROTINA_BLOQUEIO_INADIMPLENCIA", db::Value("KORVA_FIN.BLOQUEIO_PROPRIO")}},
     "ROTINA_BLOQUEIO_INADIMPLENCIA",
     db::Value("KORVA_FIN.BLOQUEIO_PROPRIO")},
    {"V11",
     1,
     {},
     {{"VALIDA_LINHA_PROD_PEDIDO_WEB", db::Value{}}},
     "VALIDA_LINHA_PROD_PEDIDO_WEB",
     db::Value(0)},
    {"V13",
     1,
     {},
     {{"UTILIZA_NUMERO_LOTE_RECEPCAO", db::Value(0)},
      {"OBRIGA_NUMERO_LOTE_RECEPCAO", db::Value(1)}},
     "OBRIGA_NUMERO_LOTE_RECEPCAO",
     db::Value(0)},
    {"V13LoteUtilizadoFica",
     1,
     {},
     {{"UTILIZA_NUMERO_LOTE_RECEPCAO", db::Value(1)},
      {"OBRIGA_NUMERO_LOTE_RECEPCAO", db::Value(1)}},
     "OBRIGA_NUMERO_LOTE_RECEPCAO",
     db::Value(1)},
    {"V14",
     1,
     {},
     {{"UTILIZA_DATA_VALIDADE_RECEPCAO", db::Value{}},
      {"OBRIGA_DATA_VALIDADE_RECEPCAO", db::Value(1)}},
     "OBRIGA_DATA_VALIDADE_RECEPCAO",
     db::Value(0)},
    {"V17",
     1,
     {},
     {{"RAZAO_SOCIAL", db::Value("Outro nome")}},
     "RAZAO_SOCIAL",
     db::Value("Frigorífico Korva Ltda")},
    {"V18",
     1,
     {},
     {{"CODIGO_SITUACAO", db::Value("03")}},
     "SITUACAO_CLIENTE_AUTO_BLOQUEIO",
     db::Value(3)},
    {"V18SituacaoInexistente",
     1,
     {},
     {{"CODIGO_SITUACAO", db::Value("99")}},
     "SITUACAO_CLIENTE_AUTO_BLOQUEIO",
     db::Value{}},
    {"V19",
     1,
     {},
     {{"CODIGO_SITUACAO_DESBLOQUEIO", db::Value("01")}},
     "SITUACAO_CLIENTE_DESBLOQUEADO",
     db::Value(1)},
    {"V20SituacaoInexistente",
     1,
     {},
     {{"CODIGO_SITUACAO_INATIVO", db::Value("99")}},
     "SITUACAO_CLIENTE_INATIVO",
     db::Value{}},
    {"V21",
     1,
     {},
     {{"COD_SIT_CLI_PRECAD", db::Value("05")}},
     "SITUACAO_CLIENTE_PRECADASTRADO",
     db::Value(5)},
    {"V22ComTiposDeAgente",
     1,
     {"INSERT INTO korva_ven.permissao_tipo_agente (ID_PERMISSAO_TIPO_AGENTE, ID_PARAMETRO, "
      "TIPO_AGENTE, USUARIO) VALUES (1, 1, 'V', 'ADMIN')"},
     {},
     "VISUALIZAR_TIPO_AGENTE",
     db::Value(1)},
    {"V22SemTiposDeAgente",
     1,
     {},
     {{"VISUALIZAR_TIPO_AGENTE", db::Value(1)}},
     "VISUALIZAR_TIPO_AGENTE",
     db::Value(0)},
    {"V23", 1, {}, {{"CODIGO_ESPECIE", db::Value("DP")}}, "ESPECIE_TITULO_ICMS", db::Value(1)},
    {"V24",
     1,
     {},
     {{"CODIGO_ESPECIE_ANT", db::Value("CTRC")}},
     "ESPECIE_TITULO_ICMSST_ANT",
     db::Value(3)},
    {"V25ContaDaEmpresa",
     1,
     {},
     {{"CONTA", db::Value(210101)}},
     "CONTA_CONTABIL_ICMSST_ANT",
     db::Value(4)},
    {"V25ContaPropriaDaFilial",
     2,
     {},
     {{"CONTA", db::Value(210101)},
      {"EMPRESA_LOCAL_ICMSST_ANT", db::Value(2)},
      {"CODIGO_ESPECIE_ANT", db::Value("GUIA")}},
     "CONTA_CONTABIL_ICMSST_ANT",
     db::Value(12)},
    {"V25ContaDaMatriz",
     2,
     {},
     {{"CONTA", db::Value(210102)},
      {"EMPRESA_LOCAL_ICMSST_ANT", db::Value(2)},
      {"CODIGO_ESPECIE_ANT", db::Value("GUIA")}},
     "CONTA_CONTABIL_ICMSST_ANT",
     db::Value(5)},
    {"V25ContaDeOutraEmpresa",
     1,
     {},
     {{"CONTA", db::Value(210105)}},
     "CONTA_CONTABIL_ICMSST_ANT",
     db::Value{}},
    {"V26",
     1,
     {},
     {{"CODIGO_ESPECIE_MEIA_NOTA", db::Value("BOL")}},
     "ESPECIE_TITULO_MEIA_NOTA",
     db::Value(4)},
    {"V32",
     1,
     {},
     {{"CODIGO_CATEGORIA_VIAGEM", db::Value(20)}},
     "ID_CATEGORIA_VIAGEM",
     db::Value(2)},
};

// Same naming as the stop cases; "Regras" again keeps these apart from the partners file's
// completions.
INSTANTIATE_TEST_SUITE_P(Regras, CompletaTest, ::testing::ValuesIn(kCompletas),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
