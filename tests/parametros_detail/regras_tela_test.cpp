// The enabling check box's variants, and the save and new-record actions of the detail screen.

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/forms/detail_grid.h"
#include "parametros/pages/comercial_logistica/pagina_parametros_gerais.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

// Tests how CaixaHabilitadoraLigada ties a data-bound check box to a dependent edit, in three
// variants. The box and the edit are built at run time on a host widget inside a real tab. Other
// tests drive the screen's actions: a save blocked by a refused code still in the focused edit,
// Novo saving the record and starting an insert, a permission row written at once for a company
// whose record was never saved, and adding and deleting a companion grid's row through a
// sub-dialog. CasoCaixa names each variant, and PrintTo and the instantiation's lambda use that
// name in test output.
struct CasoCaixa {
    const char* nome;
    ModoDependentes modo;
    bool limpaColuna;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoCaixa& caso, std::ostream* os) {
    *os << caso.nome;
}

// The third variant is Habilita plus a column cleared on unchecking; the other two clear nothing.
const CasoCaixa kCaixas[] = {
    {"Habilita", ModoDependentes::Habilita, false},
    {"SomenteLeitura", ModoDependentes::SomenteLeitura, false},
    {"HabilitaELimpa", ModoDependentes::Habilita, true},
};

class CaixaHabilitadoraTest : public DetalheTest,
                              public ::testing::WithParamInterface<CasoCaixa> {};

TEST_P(CaixaHabilitadoraTest, TheDependantFollowsTheBox) {
    const CasoCaixa& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // The host is a child of the tab and sits in its layout, so Qt's parent ownership deletes it
    // with the screen.
    auto* host = new QWidget(tela.tabEstoqueCentralizado);
    tela.tabEstoqueCentralizado->layout()->addWidget(host);
    auto* caixa = new framework::DBCheckBox(QStringLiteral("Caixa de teste"), host);
    caixa->setObjectName(QStringLiteral("chkTeste"));
    // Both controls are bound to real columns of the screen's record source, so the rule acts on
    // actual fields.
    caixa->SetDataSource(&tela.FonteRegistro());
    caixa->SetDataField("UTILIZA_PESO_MINIMO");
    auto* edit = new framework::DBEdit(host);
    edit->setObjectName(QStringLiteral("edtTeste"));
    edit->SetDataSource(&tela.FonteRegistro());
    edit->SetDataField("QTDE_INICIAL_SOB_CONSULTA");
    auto* layout = new QVBoxLayout(host);
    layout->addWidget(caixa);
    layout->addWidget(edit);

    // The box and the dependent are named by object name within the host; Menu is the background
    // used while the dependent is unusable.
    CaixaHabilitadora instancia{"chkTeste", {"edtTeste"}, caso.modo, framework::CorFundo::Menu, {}};
    if (caso.limpaColuna) instancia.colunasLimpas = {"QTDE_INICIAL_SOB_CONSULTA"};
    CaixaHabilitadoraLigada regra(instancia, *host, tela);
    // A value of 5 is written first so that clearing the column can be seen.
    tela.Escreve("QTDE_INICIAL_SOB_CONSULTA", db::Value(5));
    // Ensures the box starts checked whatever UTILIZA_PESO_MINIMO holds.
    if (!caixa->isChecked()) caixa->click();

    // In SomenteLeitura the edit stays enabled and only turns read-only, so usability is read from
    // the read-only flag there.
    auto utilizavel = [&] {
        return caso.modo == ModoDependentes::SomenteLeitura ? !edit->isReadOnly()
                                                            : edit->isEnabled();
    };
    EXPECT_TRUE(utilizavel());
    EXPECT_EQ(edit->corFundo(), framework::CorFundo::Janela);

    caixa->click();
    EXPECT_FALSE(utilizavel());
    EXPECT_EQ(edit->corFundo(), framework::CorFundo::Menu);
    if (caso.modo == ModoDependentes::SomenteLeitura) {
        EXPECT_TRUE(edit->isEnabled());
    }
    // The column is null after unchecking only when it was listed in colunasLimpas.
    EXPECT_EQ(lista_->MainTable.FieldByName("QTDE_INICIAL_SOB_CONSULTA").IsNull(),
              caso.limpaColuna);
}

// The lambda names each instance after its case, e.g. .../HabilitaELimpa.
INSTANTIATE_TEST_SUITE_P(Modos, CaixaHabilitadoraTest, ::testing::ValuesIn(kCaixas),
                         [](const auto& info) { return std::string(info.param.nome); });

class AcoesTelaTest : public DetalheTest {};

TEST_F(AcoesTelaTest, ASaveWithARejectedCodeInTheFocusedEditSavesNothing) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit9"));
    // Typed without leaving the edit, so the code is checked only when the save starts.
    digita(*edit, QStringLiteral("8"));
    Caixas caixas;
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
    EXPECT_TRUE(tela.isVisible());
    // After the refusal the record stays in Edit and the stored warehouse is still 1.
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    EXPECT_EQ(escalar("SELECT ALMOXARIFADO_PADRAO FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(1));
}

TEST_F(AcoesTelaTest, NovoSavesTheRecordAndShowsANewOneWithPeriodicFundeinfra) {
    // The list is created here so company 2 can be located before the detail opens.
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    Caixas caixas({QMessageBox::No});
    // Runs inside the detail opened by btnAlteraClick and closes it at the end.
    QuandoDetalhe passo([&](TF_ParametrosVendaDetalhe& tela) {
        tela.Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(7.5));
        // Novo saves the 7.5 checked below, then starts an insert with RECOLHIMENTO_FUNDEINFRA "A"
        // and the company combo enabled as the first field.
        tela.B_Novo->click();
        EXPECT_EQ(tela.MainTable->State(), db::DataSetState::Insert);
        EXPECT_EQ(tela.MainTable->FieldByName("RECOLHIMENTO_FUNDEINFRA").AsString(), "A");
        EXPECT_TRUE(tela.DBLookupComboBox1->isEnabled());
        EXPECT_EQ(tela.FirstTabField, tela.DBLookupComboBox1);
        tela.B_Sair->click();
    });
    lista_->btnAlteraClick();
    ASSERT_TRUE(passo.rodou());
    EXPECT_EQ(escalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 2"),
              db::Value(7.5));
}

TEST_F(AcoesTelaTest, ANewCompanysPermissionListStaysEmptyAfterAddingAUser) {
    // The session's company is set to 4 before the list opens, so the new record belongs to
    // company 4.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas({QMessageBox::No});
    QuandoDetalhe passo([&](TF_ParametrosVendaDetalhe& tela) {
        // Called directly, as if a choice were made in the combo, so the new record takes the
        // session's company.
        tela.DBLookupComboBox1CloseUp();
        ASSERT_EQ(tela.MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
        GradeCompanheiraLigada& lista = *tela.paginaParametrosGerais->Q_CancelamentoRomaneio;
        EXPECT_EQ(lista.Query.RecordCount(), 0);
        Pesquisa pesquisa(db::Value("SCUNHA"));
        tela.paginaParametrosGerais->B_AddUserCancelRomaneio->click();
        // The grid still shows no rows, though the query below finds the row stored for company 4.
        EXPECT_EQ(lista.Query.RecordCount(), 0);
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(passo.rodou());
    // Written at once for the company, though its record was never saved.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.permissao_cancelar_romaneio WHERE "
                      "CODIGO_EMPRESA = 4 AND USUARIO = 'SCUNHA'"),
              db::Value(1));
}

}  // namespace
}  // namespace korva::parametros::testing

namespace korva::parametros::testing {
namespace {

// Runs `passo` once a small detail dialog (not the parameters screen) is the active modal one.
struct QuandoDialogo : QuandoModal<framework::TCF_DetailGridXE> {
    // The parameters screen is itself a TCF_DetailGridXE, so the predicate skips it and only a
    // smaller dialog runs the step.
    explicit QuandoDialogo(std::function<void(framework::TCF_DetailGridXE&)> passo)
        : QuandoModal(std::move(passo), [](framework::TCF_DetailGridXE& dialogo) {
              return !qobject_cast<TF_ParametrosVendaDetalhe*>(&dialogo);
          }) {}
};

TEST_F(AcoesTelaTest, SubDialogEditingAddsAndDeletesARowOfTheCompanionGrid) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    GradeCompanheiraLigada& lista = *tela.paginaParametrosGerais->Q_RemocaoPedido;
    framework::TCF_DetailGridXE dialogo(&tela);
    // The grid's dialog factory returns this instance, so IncluiPorDialogo and ExcluiPorDialogo
    // use it.
    lista.Dialogo = [&dialogo] { return &dialogo; };

    // Fills the user in the dialog's record and saves it, which writes the row at once.
    QuandoDialogo inclui([](framework::TCF_DetailGridXE& d) {
        d.MainTable->FieldByName("USUARIO").SetAsString("PNOGUEIRA");
        d.B_Grava->click();
    });
    lista.IncluiPorDialogo();
    ASSERT_TRUE(inclui.rodou());
    const std::string conta =
        "SELECT COUNT(*) FROM korva_ven.permissao_remover_pedido_rom WHERE CODIGO_EMPRESA = 1 "
        "AND USUARIO = 'PNOGUEIRA'";
    EXPECT_EQ(escalar(conta), db::Value(1));

    // Reopened so the new row is in the grid's query and can be located.
    lista.Reabre();
    ASSERT_TRUE(lista.Query.Locate("USUARIO", db::Value("PNOGUEIRA")));
    Caixas caixas({QMessageBox::Yes});
    // Deletes the grid's current row after Yes to the question; the count then drops from 1 to 0.
    lista.ExcluiPorDialogo();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(escalar(conta), db::Value(0));
}

}  // namespace
}  // namespace korva::parametros::testing
