// The pages of the detail screen are built when first shown; the save's checks, the rules that
// point at a control, "&Verifica" and the tools reach a page never shown through the screen.

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <map>
#include <string>
#include <vector>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"
#include "parametros/pages/credito_icms_devolucao/pagina_icms.h"
#include "parametros/parametros_venda_detalhe.h"
#include "parametros/validacao/verificacao.h"

namespace korva::parametros::testing {
namespace {

// Tests that the detail screen builds each of its twelve tab pages only when the page is first
// needed. The helpers do three jobs: folhas lists PageControl1's tabs, linhaGravada reads a
// company's stored row as a map from column name to text, and gravaSemMudar saves a record
// untouched and returns that row. Most tests open company 1 with only the first page built. They
// then check that the save's checks, a validation rule, the Verifica dialog and the tools each
// build the page they need, switch to it and, for the checks, focus its control. The last test
// checks that unbuilt pages do not change what a save stores.
class PaginasSobDemandaTest : public DetalheTest {
  protected:
    // Takes the tabs in PageControl1's index order.
    static std::vector<QWidget*> folhas(TF_ParametrosVendaDetalhe& tela) {
        std::vector<QWidget*> todas;
        for (int i = 0; i < tela.PageControl1->count(); ++i) {
            todas.push_back(tela.PageControl1->widget(i));
        }
        return todas;
    }

    // The company's own columns as stored, by name.
    std::map<std::string, std::string> linhaGravada(int empresa) {
        // A separate query on the session's connection, so it reads the stored row, not the
        // screen's datasets.
        db::Query consulta(&sessao_->DBXConnection);
        consulta.SetSQLText("SELECT * FROM korva_ven.parametros WHERE CODIGO_EMPRESA = " +
                            std::to_string(empresa));
        consulta.Open();
        std::map<std::string, std::string> linha;
        for (const db::Field* campo : consulta.Fields()) {
            // A null becomes "<null>", so null and an empty string still differ when two rows are
            // compared.
            linha[campo->FieldName()] = campo->IsNull() ? "<null>" : campo->AsString();
        }
        return linha;
    }

    // "&Grava" on the company's record, untouched, with every page or with none asked for.
    std::map<std::string, std::string> gravaSemMudar(int empresa, bool todasAsPaginas) {
        // The second argument chooses whether every page is built at the open or only the first.
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa, todasAsPaginas);
        int construidas = 0;
        for (QWidget* folha : folhas(tela)) construidas += tela.PaginaConstruida(folha) ? 1 : 0;
        // 12 is the tab count; without pages only the first, TabSheet2, is built.
        EXPECT_EQ(construidas, todasAsPaginas ? 12 : 1);
        Caixas caixas;
        tela.B_Grava->click();
        // A clean save closes the screen and shows no box.
        EXPECT_FALSE(tela.isVisible());
        EXPECT_TRUE(caixas.vistas().empty());
        // Reset before reading, so each call opens a new list and screen.
        detalhe_.reset();
        lista_.reset();
        return linhaGravada(empresa);
    }
};

TEST_F(PaginasSobDemandaTest, OnlyTheFirstPageIsBuiltAtTheShowAndAVisitBuildsItsPageOnce) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1, false);
    EXPECT_EQ(tela.PageControl1->count(), 12);
    EXPECT_TRUE(tela.PaginaConstruida(tela.TabSheet2));
    EXPECT_NE(tela.paginaParametrosGerais, nullptr);
    for (QWidget* folha : folhas(tela)) {
        if (folha == tela.TabSheet2) continue;
        EXPECT_FALSE(tela.PaginaConstruida(folha)) << folha->objectName().toStdString();
        // An unbuilt tab has no child widgets at all.
        EXPECT_TRUE(folha->findChildren<QWidget*>().isEmpty()) << folha->objectName().toStdString();
    }
    EXPECT_EQ(tela.paginaIcms, nullptr);
    // The ICMS page's label is nowhere in the screen before its tab is visited.
    EXPECT_EQ(tela.findChild<QWidget*>(QStringLiteral("Label35")), nullptr);

    // Selecting the tab is what builds its page.
    tela.PageControl1->setCurrentWidget(tela.TabSheet8);
    ASSERT_TRUE(tela.PaginaConstruida(tela.TabSheet8));
    PaginaIcms* icms = tela.paginaIcms;
    ASSERT_NE(icms, nullptr);
    // Its show steps ran at the visit, with what the show read: the caption of the account.
    EXPECT_EQ(icms->Label35->text(), tela.plano_contas_unificado != 0
                                         ? QStringLiteral("Conta Contábil")
                                         : QStringLiteral("Empenho"));
    const auto controles = tela.TabSheet8->findChildren<QWidget*>().size();
    EXPECT_GT(controles, 10);
    // Leaving and coming back does not rebuild: the page pointer and the count of child widgets
    // stay the same.
    tela.PageControl1->setCurrentWidget(tela.TabSheet2);
    tela.PageControl1->setCurrentWidget(tela.TabSheet8);
    EXPECT_EQ(tela.paginaIcms, icms);
    EXPECT_EQ(tela.TabSheet8->findChildren<QWidget*>().size(), controles);
    EXPECT_FALSE(tela.PaginaConstruida(tela.tabRoteirizacao));
}

TEST_F(PaginasSobDemandaTest, ASaveCheckOfAPageNeverShownBuildsItAndFocusesItsControl) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1, false);
    // With Multi CTe on and no category, the save's check fails; its control is on
    // tabRoteirizacao, which is still unbuilt.
    tela.Escreve("ATIVAR_INTEGRACAO_MULTI_CTE", db::Value(1));
    tela.Escreve("MULTICTE_CATEGORIA", db::Value{});
    ASSERT_FALSE(tela.PaginaConstruida(tela.tabRoteirizacao));
    Caixas caixas;
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório "
                             "informar os campos \"Categoria CTe\" e \"Categoria CTe "
                             "Complementar\"."));
    EXPECT_TRUE(tela.isVisible());
    // The failed check builds the page, selects its tab and focuses the category edit, and the
    // screen stays open.
    EXPECT_TRUE(tela.PaginaConstruida(tela.tabRoteirizacao));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabRoteirizacao);
    ASSERT_NE(tela.focusWidget(), nullptr);
    EXPECT_EQ(tela.focusWidget()->objectName(), QStringLiteral("dbeCategoriaCTe"));
}

TEST_F(PaginasSobDemandaTest, ARuleOfTheValidationFocusesItsControlOnAPageNeverShown) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1, false);
    // The same data as the next test: block-by-title on without a write-off type breaks a
    // validation rule whose control is on TabSheet24.
    tela.Escreve("ABATIMENTO_TITULO_DEVOLUCAO", db::Value(1));
    tela.Escreve("CODIGO_BAIXA_DEVOLUCAO", db::Value{});
    ASSERT_FALSE(tela.PaginaConstruida(tela.TabSheet24));
    Caixas caixas;
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Se utiliza Abatimento de Título na Devolução, é necessário informar "
                             "o Tipo de Baixa!"));
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(tela.PaginaConstruida(tela.TabSheet24));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet24);
    ASSERT_NE(tela.focusWidget(), nullptr);
    EXPECT_TRUE(tela.TabSheet24->isAncestorOf(tela.focusWidget()))
        << tela.focusWidget()->objectName().toStdString();
}

TEST_F(PaginasSobDemandaTest, VerificaShowsTheChosenProblemOnAPageNeverShown) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1, false);
    tela.Escreve("ABATIMENTO_TITULO_DEVOLUCAO", db::Value(1));
    tela.Escreve("CODIGO_BAIXA_DEVOLUCAO", db::Value{});
    ASSERT_FALSE(tela.PaginaConstruida(tela.TabSheet24));
    Caixas caixas;
    // Runs once the verification dialog is modal: it expects exactly one problem and double-clicks
    // it to go to its control.
    QuandoModal<validacao::TF_VerificaRegras> lista([](validacao::TF_VerificaRegras& dialogo) {
        ASSERT_EQ(dialogo.grdProblemas->rowCount(), 1);
        dialogo.grdProblemas->selectRow(0);
        emit dialogo.grdProblemas->cellDoubleClicked(0, 1);
    });
    tela.B_Verifica->click();
    ASSERT_TRUE(lista.rodou());
    // No message box: the problem is shown through the dialog, not through a box.
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_TRUE(tela.PaginaConstruida(tela.TabSheet24));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet24);
    ASSERT_NE(tela.focusWidget(), nullptr);
    EXPECT_TRUE(tela.TabSheet24->isAncestorOf(tela.focusWidget()));
}

TEST_F(PaginasSobDemandaTest, TheToolsFindAndShowAControlOfAPageNeverShown) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1, false);
    ASSERT_FALSE(tela.PaginaConstruida(tela.tabRoteirizacao));
    // Building the catalogue builds every page, as the loop below checks.
    const CatalogoParametros catalogo = tela.Ferramentas->Catalogo();
    for (QWidget* folha : folhas(tela)) {
        EXPECT_TRUE(tela.PaginaConstruida(folha)) << folha->objectName().toStdString();
    }
    const ParametroTela* multiCte = catalogo.DaColuna("ATIVAR_INTEGRACAO_MULTI_CTE");
    ASSERT_NE(multiCte, nullptr);
    // Mostra selects the tab holding the parameter's control.
    EXPECT_TRUE(catalogo.Mostra(*multiCte));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabRoteirizacao);
}

// Pages never shown change nothing of what a save stores: saved with none of them built, then
// with all of them, the record is the same.
TEST_F(PaginasSobDemandaTest, ASaveWithPagesNeverShownStoresWhatASaveWithEveryPageStores) {
    // Each company is saved twice, first with no pages and then with all of them. The second save
    // starts from what the first stored, so equality means the full save changed nothing further.
    for (int empresa : {1, 2}) {
        const auto semPaginas = gravaSemMudar(empresa, false);
        const auto comTodas = gravaSemMudar(empresa, true);
        ASSERT_FALSE(semPaginas.empty());
        // at() throws if the unbuilt save's row lacks a column, and that also fails the test.
        for (const auto& [coluna, valor] : comTodas) {
            EXPECT_EQ(semPaginas.at(coluna), valor) << "empresa " << empresa << " " << coluna;
        }
    }
}

}  // namespace
}  // namespace korva::parametros::testing
