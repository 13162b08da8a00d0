// The sanitary certificate page: its observations written by their own dialog, the body
// shown cut short in the list and kept whole by the dialog.

#include "parametros/pages/pagina_certificado_inspecao.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_memo.h"
#include "parametros/pages/parametros_venda_detalhe_certificado_inspecao.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

using QuandoObservacao = QuandoModal<TF_ParametrosVendaDetalheCertificadoInspecao>;

class PaginaCertificadoTest : public DetalheTest {};

TEST_F(PaginaCertificadoTest, ALongBodySurvivesModificaIntactAndTheListShowsItsStart) {
    std::string corpo;
    for (int i = 0; i < 60; ++i) corpo += "Linha " + std::to_string(100 + i) + ". ";
    ASSERT_GT(corpo.size(), 250u);
    executa(
        "INSERT INTO KORVA_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, "
        "CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO) VALUES (50, 1, 'Geral', '" +
        corpo + "')");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.PageControl1->setCurrentWidget(tela.TabSheet10);
    PaginaCertificadoInspecao& pagina = *tela.paginaCertificadoInspecao;
    db::Query& lista = pagina.Q_Certificado_Inspecao->Query;
    ASSERT_TRUE(lista.Locate("ID_PARAMETROS_OBS_CERTIFICADO", db::Value(50)));
    EXPECT_EQ(lista.FieldByName("OBSERVACAO_CORPO_LISTA").AsString(), corpo.substr(0, 250));

    QuandoObservacao dialogo([&](TF_ParametrosVendaDetalheCertificadoInspecao& d) {
        EXPECT_EQ(d.windowTitle().toStdString(),
                  "Detalhes Observação Certificado Inspeção Sanitária");
        EXPECT_EQ(d.memObservacaoCorpo->toPlainText().toStdString(), corpo);
        EXPECT_EQ(d.focusWidget(), d.memObservacaoGeral);
        d.memObservacaoGeral->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.memObservacaoGeral, QStringLiteral(" revisada"));
        sai(*d.memObservacaoGeral);
        d.B_Grava->click();
    });
    pagina.btnModifica->click();
    ASSERT_TRUE(dialogo.rodou());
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
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        sai(*tela.DBLookupComboBox1);
        PreencheExigidosDoRegistroNovo(tela);
        PaginaCertificadoInspecao& pagina = *tela.paginaCertificadoInspecao;
        QuandoObservacao dialogo([&](TF_ParametrosVendaDetalheCertificadoInspecao& d) {
            QTest::keyClicks(d.memObservacaoGeral, QStringLiteral("Nova nota"));
            sai(*d.memObservacaoGeral);
            d.B_Grava->click();
        });
        pagina.btnAdiciona->click();
        EXPECT_TRUE(dialogo.rodou());
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
                  db::Value(1));
        EXPECT_EQ(escalar("SELECT CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                          "OBSERVACAO_GERAL = 'Nova nota'"),
                  db::Value(4));
        EXPECT_EQ(pagina.Q_Certificado_Inspecao->Query.RecordCount(), 1);
        Caixas fecha({QMessageBox::No});
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
}

}  // namespace
}  // namespace korva::parametros::testing
