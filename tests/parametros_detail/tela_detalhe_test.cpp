// The detail screen's shell and its General and Stock pages over the demo database.

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/cor_fundo.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/pages/pagina_estoque.h"
#include "parametros/pages/pagina_parametros_gerais.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

class TelaDetalheTest : public DetalheTest {};

TEST_F(TelaDetalheTest, TheTwelvePagesInTabOrder) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    const std::vector<std::pair<QString, QString>> esperadas = {
        {"TabSheet2", "Parâmetros Gerais"},
        {"tabEstoqueCentralizado", "Estoque"},
        {"TabSheet7", "Pedido"},
        {"TabSheet5", "Faturamento"},
        {"TabSheet6", "Frete"},
        {"TabSheetExp", "Expedição"},
        {"TabSheet15", "Recepção de Produtos"},
        {"TabSheet8", "ICMS"},
        {"TabSheet9", "Crédito e Cobrança"},
        {"TabSheet10", "Certificado Inspeção Sanitária"},
        {"TabSheet24", "Devolução Nota de Saída"},
        {"tabRoteirizacao", "Integração"},
    };
    ASSERT_EQ(tela.PageControl1->count(), static_cast<int>(esperadas.size()));
    for (int i = 0; i < tela.PageControl1->count(); ++i) {
        EXPECT_EQ(tela.PageControl1->widget(i)->objectName(), esperadas[i].first);
        EXPECT_EQ(tela.PageControl1->tabText(i), esperadas[i].second);
    }
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
}

TEST_F(TelaDetalheTest, TheShowRunsItsStepsInNumberOrder) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    const std::vector<int> numeros = tela.PassosExibicao().Numeros();
    EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end()));
    for (int passo : {1, 6, 10, 11, 16, 28, 31, 34, 44, 45}) {
        EXPECT_NE(std::find(numeros.begin(), numeros.end(), passo), numeros.end()) << passo;
    }
    const std::vector<int> gravacao = tela.PassosGravacao().Numeros();
    EXPECT_EQ(gravacao, (std::vector<int>{8, 9, 10}));
}

TEST_F(TelaDetalheTest, AnExistingRecordDisablesTheChooserAndFocusesTheExchangeLimit) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    EXPECT_FALSE(tela.DBLookupComboBox1->isEnabled());
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet2);
    EXPECT_EQ(tela.FirstTabField, tela.paginaParametrosGerais->DBEdit4);
    EXPECT_EQ(tela.focusWidget(), tela.paginaParametrosGerais->DBEdit4);
    EXPECT_TRUE(tela.vValidaObjetoCustoDaContaContabil);
    EXPECT_EQ(tela.plano_contas_unificado, 1);
}

TEST_F(TelaDetalheTest, TheWorkstationsScaleParametersGiveChamberAddressing) {
    const char* anterior = std::getenv("ClientName");
    const std::string guardado = anterior ? anterior : "";
    ::setenv("ClientName", "korva-exp01", 1);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    EXPECT_EQ(tela.nomeTerminal, "KORVA-EXP01");
    EXPECT_EQ(tela.permite_enderecar_camara, 1);
    anterior ? ::setenv("ClientName", guardado.c_str(), 1) : ::unsetenv("ClientName");
}

TEST_F(TelaDetalheTest, ANewRecordOffersTheSessionsCompanyAndLeavingTheChooserWritesIt) {
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas({QMessageBox::No});
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        EXPECT_TRUE(tela.DBLookupComboBox1->isEnabled());
        EXPECT_TRUE(tela.DBLookupComboBox1->currentText().startsWith(QStringLiteral("( 04)")))
            << tela.DBLookupComboBox1->currentText().toStdString();
        EXPECT_EQ(tela.focusWidget(), tela.DBLookupComboBox1);
        db::Query& registro = *tela.MainTable;
        EXPECT_EQ(registro.FieldByName("PREFIXO_DOCUMENTO_FUNDEINFRA").AsString(), "FUNDEINFRA / ");
        EXPECT_EQ(registro.FieldByName("DIAS_VENCIMENTO_FUNDEINFRA").AsInteger(), 20);
        EXPECT_EQ(registro.FieldByName("VENCIMENTO_PROX_MES_FUNDEINFRA").AsInteger(), 1);
        EXPECT_EQ(registro.FieldByName("RECOLHIMENTO_FUNDEINFRA").AsString(), "A");
        sai(*tela.DBLookupComboBox1);
        EXPECT_EQ(registro.FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    // Left without saving: nothing was written.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
              db::Value(0));
}

TEST_F(TelaDetalheTest, SavingAnExistingRecordWritesThePagesColumnsAndKeepsTheOthers) {
    const db::Value almoxarifado2 =
        escalar("SELECT ALMOXARIFADO_PRODUTO_2 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    PaginaEstoque& estoque = *tela.paginaEstoque;
    estoque.rgSegmentarCota->Button(2)->click();  // "Região de Venda"
    digita(*estoque.edtQtdeSobConsultaFinal, QStringLiteral("250"));
    sai(*estoque.edtQtdeSobConsultaFinal);
    tela.B_Grava->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT COTA_ESTOQUE_SEGMENTAR FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 2"),
              db::Value("R"));
    EXPECT_EQ(escalar("SELECT QTDE_FINAL_SOB_CONSULTA FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 2"),
              db::Value(250));
    EXPECT_EQ(
        escalar("SELECT ALMOXARIFADO_PRODUTO_2 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2"),
        almoxarifado2);
}

TEST_F(TelaDetalheTest, TheStockPagesRadioGroupsCarryTheirValues) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    struct Esperado {
        framework::DBRadioGroup* grupo;
        QStringList legendas;
    };
    const Esperado esperados[] = {
        {tela.paginaEstoque->rgSegmentarCota,
         {QStringLiteral("Produto"), QStringLiteral("Setor Venda"),
          QStringLiteral("Região de Venda")}},
        {tela.paginaEstoque->rgValidarCota,
         {QStringLiteral("Última Cota Informada"), QStringLiteral("Cota do Dia")}},
    };
    for (const Esperado& e : esperados) {
        ASSERT_EQ(e.grupo->Count(), e.legendas.size());
        for (int i = 0; i < e.grupo->Count(); ++i) {
            EXPECT_EQ(e.grupo->Button(i)->text(), e.legendas[i]);
        }
    }
    // The stored value selects its item.
    const std::string segmentar =
        lista_->MainTable.FieldByName("COTA_ESTOQUE_SEGMENTAR").AsString();
    const int indice = tela.paginaEstoque->rgSegmentarCota->ItemIndex();
    const char* valores[] = {"P", "S", "R"};
    if (!segmentar.empty()) {
        ASSERT_GE(indice, 0);
        EXPECT_EQ(segmentar, valores[indice]);
    }
}

TEST_F(TelaDetalheTest, TheRomaneioDayLimitEnablesItsEdit) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaParametrosGerais& geral = *tela.paginaParametrosGerais;
    const bool marcadaNoInicio = geral.DBCHK_LimitarDias->isChecked();
    EXPECT_EQ(geral.DBEDT_DiasLimiteRomaneio->isEnabled(), marcadaNoInicio);
    if (marcadaNoInicio) geral.DBCHK_LimitarDias->click();
    EXPECT_FALSE(geral.DBEDT_DiasLimiteRomaneio->isEnabled());
    EXPECT_EQ(geral.DBEDT_DiasLimiteRomaneio->corFundo(), framework::CorFundo::FaceBotao);

    geral.DBCHK_LimitarDias->click();
    EXPECT_TRUE(geral.DBEDT_DiasLimiteRomaneio->isEnabled());
    EXPECT_EQ(geral.DBEDT_DiasLimiteRomaneio->corFundo(), framework::CorFundo::Janela);
    EXPECT_EQ(lista_->MainTable.FieldByName("LIMITA_DATA_ROMANEIO").AsInteger(), 1);
    digita(*geral.DBEDT_DiasLimiteRomaneio, QStringLiteral("7"));
    sai(*geral.DBEDT_DiasLimiteRomaneio);

    geral.DBCHK_LimitarDias->click();
    EXPECT_FALSE(geral.DBEDT_DiasLimiteRomaneio->isEnabled());
    // Unchecking keeps the days.
    EXPECT_EQ(lista_->MainTable.FieldByName("DIAS_DATA_ROMANEIO").AsInteger(), 7);
    EXPECT_EQ(lista_->MainTable.FieldByName("LIMITA_DATA_ROMANEIO").AsInteger(), 0);
}

// --- permission lists -------------------------------------------------------------------

struct CasoPermissao {
    const char* nome;
    const char* tabela;
    const char* botaoInclui;
    const char* botaoExclui;
    GradeCompanheiraLigada* PaginaParametrosGerais::*lista;
    const char* jaPresente;  // a user already allowed for company 1 in this list
};

void PrintTo(const CasoPermissao& caso, std::ostream* os) {
    *os << caso.nome;
}

const CasoPermissao kPermissoes[] = {
    {"CancelamentoRomaneio", "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO", "B_AddUserCancelRomaneio",
     "B_ExcluiUserCancelRomaneio", &PaginaParametrosGerais::Q_CancelamentoRomaneio, "ADMIN"},
    {"RemocaoPedido", "KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM", "btnAddUsuarioRecep",
     "B_ExcluiUserRemovePedido", &PaginaParametrosGerais::Q_RemocaoPedido, "VENDAS"},
};

class PermissaoTest : public DetalheTest, public ::testing::WithParamInterface<CasoPermissao> {
  protected:
    db::Value conta(const char* tabela, const char* usuario) {
        return escalar(std::string("SELECT COUNT(*) FROM ") + tabela +
                       " WHERE CODIGO_EMPRESA = 1 AND USUARIO = '" + usuario + "'");
    }
};

TEST_P(PermissaoTest, AnAddedUserIsWrittenAtOnceAndAPresentOneIsNotOffered) {
    const CasoPermissao& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    GradeCompanheiraLigada& lista = *(tela.paginaParametrosGerais->*caso.lista);
    const int linhasAntes = lista.Query.RecordCount();

    Pesquisa pesquisa(db::Value("MSOUZA"));
    tela.findChild<QToolButton*>(QString::fromUtf8(caso.botaoInclui))->click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    const auto& oferecidos = pesquisa.oferecidos();
    EXPECT_EQ(std::find(oferecidos.begin(), oferecidos.end(), caso.jaPresente), oferecidos.end());
    EXPECT_EQ(conta(caso.tabela, "MSOUZA"), db::Value(1));
    EXPECT_EQ(lista.Query.RecordCount(), linhasAntes + 1);
    // Written whatever becomes of the record: cancelling it keeps the permission.
    lista_->MainTable.Cancel();
    EXPECT_EQ(conta(caso.tabela, "MSOUZA"), db::Value(1));
}

TEST_P(PermissaoTest, RemovingAsksAndNoKeepsTheRow) {
    const CasoPermissao& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    GradeCompanheiraLigada& lista = *(tela.paginaParametrosGerais->*caso.lista);
    ASSERT_TRUE(lista.Query.Locate("USUARIO", db::Value(caso.jaPresente)));
    auto* exclui = tela.findChild<QToolButton*>(QString::fromUtf8(caso.botaoExclui));
    {
        Caixas caixas({QMessageBox::No});
        exclui->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_EQ(caixas.vistas()[0].botoes, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(conta(caso.tabela, caso.jaPresente), db::Value(1));
    ASSERT_TRUE(lista.Query.Locate("USUARIO", db::Value(caso.jaPresente)));
    {
        Caixas caixas({QMessageBox::Yes});
        exclui->click();
    }
    EXPECT_EQ(conta(caso.tabela, caso.jaPresente), db::Value(0));
    EXPECT_FALSE(lista.Query.Locate("USUARIO", db::Value(caso.jaPresente)));
}

INSTANTIATE_TEST_SUITE_P(Listas, PermissaoTest, ::testing::ValuesIn(kPermissoes),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- price-table numbers ------------------------------------------------------------------

struct CasoNumeroTabela {
    const char* nome;
    bool descentralizada;
    double empresa;
    std::vector<QString> tabelas;  // empty: no warning
};

void PrintTo(const CasoNumeroTabela& caso, std::ostream* os) {
    *os << caso.nome;
}

const QString kPorEmpresa = QStringLiteral(
    "Você não pode ter \"Tabelas de Preço\" com mesmo número na mesma Empresa marcando a opção "
    "\"Filtrar Tabela de Preço por Empresa\".");
const QString kTodas = QStringLiteral(
    "Você não pode ter \"Tabelas de Preço\" com mesmo número desmarcando a opção \"Filtrar "
    "Tabela de Preço por Empresa\".");

const CasoNumeroTabela kNumeros[] = {
    {"PorEmpresaSemRepeticao", true, 1, {}},
    {"PorEmpresaComDuasTabelas500",
     true,
     5,
     {"500 - Tabela Produtor Rio Verde", "500 - Tabela Revenda Rio Verde"}},
    {"TodasAsEmpresas",
     false,
     1,
     {"100 - Tabela Padrão Goiás", "100 - Tabela Padrão Anápolis",
      "500 - Tabela Produtor Rio Verde", "500 - Tabela Revenda Rio Verde"}},
};

class NumeroTabelaTest : public DetalheTest,
                         public ::testing::WithParamInterface<CasoNumeroTabela> {};

TEST_P(NumeroTabelaTest, RepeatedNumbersAreRefusedWithTheirList) {
    const CasoNumeroTabela& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    Caixas caixas;
    bool abortou = false;
    try {
        tela.ExisteInconsistenciaNumeroTabela(caso.descentralizada, caso.empresa);
    } catch (const db::SilentAbort&) {
        abortou = true;
    }
    EXPECT_EQ(abortou, !caso.tabelas.empty());
    if (caso.tabelas.empty()) {
        EXPECT_TRUE(caixas.vistas().empty());
        return;
    }
    ASSERT_EQ(caixas.vistas().size(), 1u);
    const CaixaVista& vista = caixas.vistas()[0];
    EXPECT_EQ(vista.titulo, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(vista.icone, QMessageBox::Warning);
    EXPECT_EQ(vista.botoes, QMessageBox::Ok);
    QStringList linhas = vista.texto.split(u'\n');
    ASSERT_EQ(linhas.size(), static_cast<int>(caso.tabelas.size()) + 3);
    EXPECT_EQ(linhas.front(), QStringLiteral("As Tabelas à seguir estão com número idênticos:"));
    EXPECT_EQ(linhas.back(), caso.descentralizada ? kPorEmpresa : kTodas);
    QStringList tabelas = linhas.mid(1, static_cast<int>(caso.tabelas.size()));
    QStringList esperadas;
    for (const QString& tabela : caso.tabelas) esperadas << QStringLiteral("-> ") + tabela;
    tabelas.sort();
    esperadas.sort();
    EXPECT_EQ(tabelas, esperadas);
}

INSTANTIATE_TEST_SUITE_P(Demo, NumeroTabelaTest, ::testing::ValuesIn(kNumeros),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TelaDetalheTest, ThePriceTableCheckDoesNothingWhileTheRecordIsNotEdited) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(3);
    lista_->MainTable.Cancel();
    Caixas caixas;
    EXPECT_NO_THROW(tela.ExisteInconsistenciaNumeroTabela(true, 5));
    EXPECT_TRUE(caixas.vistas().empty());
}

}  // namespace
}  // namespace korva::parametros::testing
