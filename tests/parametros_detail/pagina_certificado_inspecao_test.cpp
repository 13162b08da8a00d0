// The sanitary certificate page: its observations written by their own dialog, the body
// shown cut short in the list and kept whole by the dialog.

#include "parametros/pages/comercial_logistica/pagina_certificado_inspecao.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_memo.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_certificado_inspecao.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

using QuandoObservacao = QuandoModal<TF_ParametrosVendaDetalheCertificadoInspecao>;

// Each test opens the parameters detail through the shared fixture and moves to TabSheet10, which
// holds the sanitary certificate page.
class PaginaCertificadoTest : public DetalheTest {};

TEST_F(PaginaCertificadoTest, ALongBodySurvivesModificaIntactAndTheListShowsItsStart) {
    std::string corpo;
    // Each piece such as "Linha 100. " has 11 characters, so the 60 pieces make 660 characters,
    // well past the 250 the list keeps.
    for (int i = 0; i < 60; ++i) corpo += "Linha " + std::to_string(100 + i) + ". ";
    ASSERT_GT(corpo.size(), 250u);
    // The row goes in directly with id 50 for company 1, so the page finds it when the record
    // opens.
    executa(
        "INSERT INTO KORVA_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, "
        "CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO) VALUES (50, 1, 'Geral', '" +
        corpo + "')");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.PageControl1->setCurrentWidget(tela.TabSheet10);
    PaginaCertificadoInspecao& pagina = *tela.paginaCertificadoInspecao;
    db::Query& lista = pagina.Q_Certificado_Inspecao->Query;
    // Locate also makes row 50 the current one, so the later Modifica click opens this row and no
    // other.
    ASSERT_TRUE(lista.Locate("ID_PARAMETROS_OBS_CERTIFICADO", db::Value(50)));
    // OBSERVACAO_CORPO_LISTA is the list's own column, and it holds only the body's first 250
    // characters; the full text stays in OBSERVACAO_CORPO.
    EXPECT_EQ(lista.FieldByName("OBSERVACAO_CORPO_LISTA").AsString(), corpo.substr(0, 250));

    // The callback is set up before the click that opens the dialog, and it runs while the dialog
    // is on screen.
    QuandoObservacao dialogo([&](TF_ParametrosVendaDetalheCertificadoInspecao& d) {
        EXPECT_EQ(d.windowTitle().toStdString(),
                  "Detalhes Observação Certificado Inspeção Sanitária");
        // The dialog shows the whole body, all 660 characters, not the 250 the list has.
        EXPECT_EQ(d.memObservacaoCorpo->toPlainText().toStdString(), corpo);
        EXPECT_EQ(d.focusWidget(), d.memObservacaoGeral);
        // The cursor goes to the end, so the typed words follow "Geral" and the saved text becomes
        // "Geral revisada".
        d.memObservacaoGeral->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.memObservacaoGeral, QStringLiteral(" revisada"));
        // Leaving the memo posts its text to the field before Grava writes the row.
        sai(*d.memObservacaoGeral);
        d.B_Grava->click();
    });
    pagina.btnModifica->click();
    ASSERT_TRUE(dialogo.rodou());
    // The body is read back from the table to prove that saving through the dialog wrote all of it
    // back, not the list's cut copy.
    EXPECT_EQ(escalar("SELECT OBSERVACAO_CORPO FROM KORVA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                      "ID_PARAMETROS_OBS_CERTIFICADO = 50")
                  .toText(),
              corpo);
    EXPECT_EQ(escalar("SELECT OBSERVACAO_GERAL FROM KORVA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                      "ID_PARAMETROS_OBS_CERTIFICADO = 50")
                  .toText(),
              "Geral revisada");
}

TEST_F(PaginaCertificadoTest, AddingToANewRecordSavesTheRecordFirstAndTheRowCarriesItsCompany) {
    // The session moves to company 4, which has no parameters row yet; the count check below shows
    // that the add created it.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        // Leaving the lookup combo and filling the required fields is what lets the new record be
        // saved.
        sai(*tela.DBLookupComboBox1);
        PreencheExigidosDoRegistroNovo(tela);
        PaginaCertificadoInspecao& pagina = *tela.paginaCertificadoInspecao;
        QuandoObservacao dialogo([&](TF_ParametrosVendaDetalheCertificadoInspecao& d) {
            QTest::keyClicks(d.memObservacaoGeral, QStringLiteral("Nova nota"));
            sai(*d.memObservacaoGeral);
            d.B_Grava->click();
        });
        // On a record not yet saved, Adiciona first saves the parameters row and then opens the
        // observation dialog.
        pagina.btnAdiciona->click();
        EXPECT_TRUE(dialogo.rodou());
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
                  db::Value(1));
        // The observation row takes the company of the record it belongs to, here 4.
        EXPECT_EQ(escalar("SELECT CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                          "OBSERVACAO_GERAL = 'Nova nota'"),
                  db::Value(4));
        // The list of the new record holds only the note just added.
        EXPECT_EQ(pagina.Q_Certificado_Inspecao->Query.RecordCount(), 1);
        // The answer No is given to the box that leaving may raise, so the screen closes without
        // another save.
        Caixas fecha({QMessageBox::No});
        tela.B_Sair->click();
    });
    // Novo opens the detail in insertion, and the QuandoDetalhe callback runs on it.
    lista_->btnNovoClick();
    // rodou is false if the detail never opened, and then the checks inside never ran.
    ASSERT_TRUE(novo.rodou());
}

// A click on a column title of the list sorts it by that column; each click replaces the
// ordering of the one before.
TEST_F(PaginaCertificadoTest, AClickOnAColumnTitleSortsTheListByThatColumn) {
    executa(
        "INSERT INTO KORVA_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, "
        "CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO) SELECT 50, 1, 'Bravo', 'Zeta' FROM "
        "DUAL UNION ALL SELECT 51, 1, 'Alfa', 'Yota' FROM DUAL UNION ALL SELECT 52, 1, "
        "'Charlie', 'Xis' FROM DUAL");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.PageControl1->setCurrentWidget(tela.TabSheet10);
    // Pending events are processed so the page's list and grid are built before the header is
    // clicked.
    QApplication::processEvents();
    GradeCompanheiraLigada& observacoes = *tela.paginaCertificadoInspecao->Q_Certificado_Inspecao;
    framework::DBGrid& grade = *observacoes.Grade();
    db::Query& lista = observacoes.Query;
    // ids walks the query from First to Eof and collects the ids, so it shows the order the list
    // has now.
    auto ids = [&] {
        std::vector<int> vistos;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            vistos.push_back(
                static_cast<int>(lista.FieldByName("ID_PARAMETROS_OBS_CERTIFICADO").AsInteger()));
        }
        return vistos;
    };
    auto clicaTitulo = [&](const char* campo) {
        QHeaderView& titulos = *grade.horizontalHeader();
        // The column is found by field name, so the click lands on the right title whatever order
        // the columns are in.
        const int coluna = grade.Model().ColumnOf(QString::fromUtf8(campo));
        // The click point is the middle of the header section: its x from the section's position
        // plus half its width, its y half the header's height.
        const QPoint centro(
            titulos.sectionViewportPosition(coluna) + titulos.sectionSize(coluna) / 2,
            titulos.height() / 2);
        QTest::mouseClick(titulos.viewport(), Qt::LeftButton, {}, centro);
        QApplication::processEvents();
    };
    // Row 1 comes from the fixture's demo data, and with no click yet the rows come ordered by id.
    ASSERT_EQ(ids(), (std::vector<int>{1, 50, 51, 52}));

    // Each entry names a column to click and the id order the list must then show.
    const struct {
        const char* campo;
        std::vector<int> ordem;
    } cliques[] = {
        // "Alfa", "Bravo", "Charlie", then the demo row's "Produto inspecionado ...".
        {"OBSERVACAO_GERAL", {51, 50, 52, 1}},
        // The body as the list shows it: "Transporte ...", "Xis", "Yota", "Zeta".
        {"OBSERVACAO_CORPO_LISTA", {1, 52, 51, 50}},
        {"ID_PARAMETROS_OBS_CERTIFICADO", {1, 50, 51, 52}},
    };
    // Caixas collects every message box raised while sorting; the test expects none.
    Caixas caixas;
    for (const auto& clique : cliques) {
        clicaTitulo(clique.campo);
        // The query must still be open after each reorder.
        EXPECT_TRUE(lista.Active()) << clique.campo;
        EXPECT_EQ(ids(), clique.ordem) << clique.campo;
    }
    EXPECT_TRUE(caixas.vistas().empty());
    int ordenacoes = 0;
    for (const std::string& linha : lista.SQL().Lines()) {
        // Only lines that start with "ORDER BY" are counted. Exactly one after three clicks shows
        // that each sort replaced the clause and did not add another.
        ordenacoes += linha.rfind("ORDER BY", 0) == 0;
    }
    EXPECT_EQ(ordenacoes, 1);

    // The order stays when the list is read again for the company.
    clicaTitulo("OBSERVACAO_GERAL");
    // The list is read again for the company; the ids must keep the order by OBSERVACAO_GERAL
    // chosen by the last click.
    observacoes.ReabreComEmpresa();
    EXPECT_EQ(ids(), (std::vector<int>{51, 50, 52, 1}));
}

// Without the alter right the page writes nothing, but the list still sorts, and an
// observation opened by a double click is read in its own dialog, which the user can leave.
TEST_F(PaginaCertificadoTest, InConsultModeTheObservationIsOnlyReadAndItsDialogCloses) {
    // The session logs in as CONSULTA, a user without the alter right.
    entraComo("CONSULTA");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    // MainTable is placed on company 1, so Altera opens that record.
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    Caixas caixas;
    // The dialog's button states are copied into these flags. The outer checks read them after the
    // callback has run, and gravaDoDialogo starts true so that a dialog that never opened cannot
    // pass.
    bool sairDoDialogo = false;
    bool gravaDoDialogo = true;
    QuandoDetalhe passo([&](TF_ParametrosVendaDetalhe& tela) {
        // The test waits until the screen's SavedObjectsCount passes 1 before it looks at the page
        // buttons.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tela.SavedObjectsCount() > 1; }));
        tela.PageControl1->setCurrentWidget(tela.TabSheet10);
        QApplication::processEvents();
        PaginaCertificadoInspecao& pagina = *tela.paginaCertificadoInspecao;
        // None of the three page buttons may be usable without the alter right.
        for (QToolButton* botao : {pagina.btnAdiciona, pagina.btnModifica, pagina.btnExclui}) {
            EXPECT_FALSE(botao->isEnabled()) << botao->objectName().toStdString();
        }
        framework::DBGrid& grade = *pagina.Q_Certificado_Inspecao->Grade();
        QuandoObservacao dialogo([&](TF_ParametrosVendaDetalheCertificadoInspecao& d) {
            // Read-only from its activation on.
            ASSERT_TRUE(QTest::qWaitFor([&] { return d.SavedObjectsCount() > 1; }));
            // Sair stays usable so the user can leave; Grava must be off.
            sairDoDialogo = d.B_Sair->isEnabled();
            gravaDoDialogo = d.B_Grava->isEnabled();
            d.B_Sair->click();
            // The dialog is closed by hand if Sair left it open, so the modal ends and the test
            // goes on.
            if (d.isVisible()) d.close();
        });
        // Row 0, column 0 of the grid is the target of the double click.
        const QModelIndex linha = grade.model()->index(0, 0);
        const QPoint ponto = grade.visualRect(linha).center();
        // A press first, as the user's first click of the two.
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, ponto);
        // The double click opens the observation for reading, even though Modifica is disabled.
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, ponto);
        EXPECT_TRUE(dialogo.rodou());
        tela.B_Sair->click();
    });
    lista_->btnAlteraClick();
    ASSERT_TRUE(passo.rodou());
    EXPECT_TRUE(sairDoDialogo);
    EXPECT_FALSE(gravaDoDialogo);
    EXPECT_TRUE(caixas.vistas().empty());
}

}  // namespace
}  // namespace korva::parametros::testing
