// Saves that the first block of rules lets through, the edge values included; the rules that
// depend on the record's state; the ICMS account routine's writes; and every demo company
// saved untouched.

#include <QToolButton>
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

// The case's statements run before the screen opens, so its load sees them.
TEST_P(PassaTest, SavesWithoutAMessage) {
    const Passa& caso = GetParam();
    for (const auto& sql : caso.banco) executa(sql);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(caso.empresa);
    // 9.75 is written to every case first, and the case values never touch this column. Reading it
    // back from the table shows the row was really stored, not only the screen closed.
    tela.Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(9.75));
    for (const auto& [coluna, valor] : caso.valores) tela.Escreve(coluna, valor);
    // Built after the typing, so only boxes shown by the save are recorded, and each one fails the
    // test with its text.
    Caixas caixas;
    tela.B_Grava->click();
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = " +
                      std::to_string(caso.empresa)),
              db::Value(9.75));
    // Only for cases that name a column. An empty esperado means the column must be stored as
    // null.
    if (caso.coluna) {
        EXPECT_EQ(escalar(std::string("SELECT ") + caso.coluna +
                          " FROM korva_ven.parametros WHERE CODIGO_EMPRESA = " +
                          std::to_string(caso.empresa)),
                  caso.esperado)
            << caso.coluna;
    }
}

// Edge values that must pass. Series 920 and 969 are both accepted. The DANFE text passes with
// only the closing marker, or with the opening marker before the closing one. Leaving all three
// V28 fields empty also passes.
const Passa kPassagens[] = {
    {"V1CincoDias",
     1,
     {},
     {{"LIMITA_DATA_ROMANEIO", db::Value(1)}, {"DIAS_DATA_ROMANEIO", db::Value(5)}}},
    {"V1SemLimite",
     1,
     {},
     {{"LIMITA_DATA_ROMANEIO", db::Value(0)}, {"DIAS_DATA_ROMANEIO", db::Value{}}}},
    {"V5SerieInicial", 1, {}, {{"SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920")}}},
    {"V5SerieFinal", 1, {}, {{"SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("969")}}},
    {"V6SerieVazia", 1, {}, {{"SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value{}}}},
    {"V7V8ComAmbosOsPrazos",
     1,
     {},
     {{"PROCESSA_BLOQUEIO_INATIVIDADE", db::Value(1)},
      {"QUANTIDADE_DIAS_DESBLOQUEADO", db::Value(30)},
      {"ULTIMA_COMPRA_REALIZADA", db::Value(60)}}},
    {"V12SoFinal",
     1,
     {},
     {{"DADOS_ADICIONAIS_DANFE", db::Value("x <final_trecho_consumidor_final>")}}},
    {"V12InicioAntesDoFinal",
     1,
     {},
     {{"DADOS_ADICIONAIS_DANFE",
       db::Value(
           "<inicio_trecho_consumidor_final> Consumidor final <final_trecho_consumidor_final>")}}},
    // Editing without touching the categories does not ask about them, though they were
    // switched off meanwhile.
    {"V15V16CategoriasIntocadasDesativadas",
     1,
     {"UPDATE korva_ven.categoria_pedido SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO IN (2, "
      "7)"},
     {}},
    {"V16CategoriaAlteradaAtiva", 1, {}, {{"CATEGORIA_TRANSFERENCIA", db::Value(3)}}},
    {"V27ComTipoDeBaixa",
     1,
     {},
     {{"ABATIMENTO_TITULO_DEVOLUCAO", db::Value(1)}, {"CODIGO_BAIXA_DEVOLUCAO", db::Value(3)}}},
    {"V28NenhumCampo",
     1,
     {},
     {{"EMPRESA_LOCAL_ICMSST_ANT", db::Value{}},
      {"CONTA", db::Value{}},
      {"CODIGO_ESPECIE_ANT", db::Value{}}}},
    {"V30V31ContaComObjetoPermitido",
     1,
     {"UPDATE korva_ven.parametros SET CONTA_CONTABIL_ICMSST_ANT = 4, OBJETO_CUSTO_ICMSST_ANT = 1 "
      "WHERE CODIGO_EMPRESA = 1"},
     {}},
    // Without the unified chart of accounts the accounting rules are not asked.
    {"V34ForaDoPlanoUnificado",
     1,
     {"UPDATE korva.config_korva SET PLANO_CONTAS_UNIFICADO = 0"},
     {{"OBJETO_CUSTO_ICMSST_ANT", db::Value(1)},
      {"CATEGORIA_ENTRADA", db::Value(5)},
      {"EMPENHO_ICMS", db::Value(6)},
      {"EMPENHO_FRETE", db::Value(5)}}},
};

// The gtest parameter name is taken from nome, so each nome must be unique within the suite and
// made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(Regras, PassaTest, ::testing::ValuesIn(kPassagens),
                         [](const auto& info) { return std::string(info.param.nome); });

class GravacaoTest : public DetalheTest {};

// Every company stored in korva_ven.parametros is opened and saved without a single edit. Any box
// shown is a failure.
TEST_F(GravacaoTest, EveryDemoCompanySavesUntouched) {
    db::Query empresas(&sessao_->DBXConnection);
    empresas.SetSQLText("SELECT CODIGO_EMPRESA FROM korva_ven.parametros ORDER BY 1");
    empresas.Open();
    ASSERT_FALSE(empresas.IsEmpty());
    for (empresas.First(); !empresas.Eof(); empresas.Next()) {
        const int empresa = static_cast<int>(empresas.FieldAt(0).AsInteger());
        // Reset before each opening, so no company's screen is built on what the previous
        // iteration left in detalhe_.
        detalhe_.reset();
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        Caixas caixas;
        tela.B_Grava->click();
        for (const CaixaVista& vista : caixas.vistas()) {
            ADD_FAILURE() << empresa << ": " << vista.texto.toStdString();
        }
        EXPECT_FALSE(tela.isVisible()) << empresa;
        // Browse after the click means the record was posted, not just that the screen was hidden.
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Browse) << empresa;
        // The completions reached the table.
        EXPECT_EQ(escalar("SELECT HR_EXECUCAO_MAIOR_ACUMULO FROM korva_ven.parametros WHERE "
                          "CODIGO_EMPRESA = " +
                          std::to_string(empresa)),
                  db::Value(0))
            << empresa;
    }
}

// Company 4 is selected in the database session before the list is created, so the new record is
// built for it.
TEST_F(GravacaoTest, ANewRecordWithTheRequiredCodesSaves) {
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas({QMessageBox::Ok, QMessageBox::No});
    // Registered before btnNovoClick opens the detail screen, and rodou() confirms the callback
    // actually ran. If the save stops, B_Sair closes the screen so the flow can return.
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        tela.DBLookupComboBox1CloseUp();
        tela.Escreve("CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value(2));
        tela.Escreve("CODIGO_INSTRUCAO_CANCELAMENTO", db::Value(2));
        tela.Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920"));
        tela.Escreve("SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value{});
        tela.Escreve("CATEGORIA_TRANSFERENCIA", db::Value(3));
        tela.Escreve("CATEGORIA_FRETE_SAIDA", db::Value(7));
        tela.B_Grava->click();
        EXPECT_FALSE(tela.isVisible());
        if (tela.isVisible()) tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    // A column the callback never typed is stored as 0.
    EXPECT_EQ(escalar("SELECT VALIDA_LINHA_PROD_PEDIDO_WEB FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 4"),
              db::Value(0));
}

// The ICMS account routine run by the save: an account with one cost object fills it, an
// account without cost centres clears it; what it wrote stays when a later rule stops.
struct ContaIcms {
    // Drives one save of company 1 through the account routine.
    const char* nome;
    // The value typed into EMPENHO_ICMS.
    db::Value empenho;
    // Expected OBJETO_CUSTO_ICMS in the record after the stop; an empty Value means null.
    db::Value objeto;
    // Expected DESCRICAO_OBJETO_ICMS, null when objeto is null.
    db::Value descricao;
};

void PrintTo(const ContaIcms& c, std::ostream* os) {
    *os << c.nome;
}

class ContaIcmsTest : public DetalheTest, public ::testing::WithParamInterface<ContaIcms> {};

// Exactly one box is expected, the stop caused by CATEGORIA_FRETE_VENDA 5. The record is read
// while the stop holds it, so the two columns show what the routine left there.
TEST_P(ContaIcmsTest, TheSaveRunsTheAccountRoutine) {
    const ContaIcms& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("EMPENHO_ICMS", caso.empenho);
    tela.Escreve("CATEGORIA_FRETE_VENDA", db::Value(5));  // V34c stops after the routine
    Caixas caixas;
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Categoria de Entrada de venda não está ativa! "));
    EXPECT_EQ(lista_->MainTable.FieldByName("OBJETO_CUSTO_ICMS").AsVariant(), caso.objeto);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESCRICAO_OBJETO_ICMS").AsVariant(), caso.descricao);
}

// Account 7 yields object 4 with its description. Account 2 nulls both. Account 1 expects the same
// object 4 and description as account 7.
const ContaIcms kContasIcms[] = {
    {"UmObjetoDeCusto", db::Value(7), db::Value(4), db::Value("Fiscal e Tributário")},
    {"SemCentroDeCusto", db::Value(2), db::Value{}, db::Value{}},
    {"VariosObjetosMantemOEscolhido", db::Value(1), db::Value(4), db::Value("Fiscal e Tributário")},
};

// Names come from nome, as in the other suites.
INSTANTIATE_TEST_SUITE_P(Rotina, ContaIcmsTest, ::testing::ValuesIn(kContasIcms),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
