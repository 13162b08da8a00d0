// "&Verifica" on the detail screen: every problem of the record listed at once, nothing
// written, asked or scheduled; a double click on a problem shows its control. The save itself
// still stops at the first problem.

#include "parametros/validacao/verificacao.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "casos_regras.h"
#include "framework/controls/db_lookup_combo_box.h"

namespace korva::parametros::testing {
namespace {

using validacao::TF_VerificaRegras;

// One column of the list of problems, line by line.
QStringList coluna(const QTableWidget& tabela, int indice) {
    QStringList textos;
    for (int linha = 0; linha < tabela.rowCount(); ++linha) {
        textos << tabela.item(linha, indice)->text();
    }
    return textos;
}

// Runs `passo` on the list of problems once it is the active modal window.
class QuandoLista {
  public:
    explicit QuandoLista(std::function<void(TF_VerificaRegras&)> passo) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, passo] {
            auto* lista = qobject_cast<TF_VerificaRegras*>(QApplication::activeModalWidget());
            if (rodou_ || !lista || !lista->isVisible()) return;
            rodou_ = true;
            timer_.stop();
            passo(*lista);
        });
        timer_.start();
    }
    bool rodou() const { return rodou_; }

  private:
    QTimer timer_;
    bool rodou_ = false;
};

// The list closes on a double click; when it does not, the test fails instead of waiting.
void duploClique(TF_VerificaRegras& dialogo, int linha) {
    QTableWidget& tabela = *dialogo.grdProblemas;
    const QPoint ponto = tabela.visualItemRect(tabela.item(linha, 1)).center();
    // A press first, as the user's first click of the two.
    QTest::mouseClick(tabela.viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(tabela.viewport(), Qt::LeftButton, {}, ponto);
    if (dialogo.isVisible()) {
        ADD_FAILURE() << "the double click did not choose the line";
        dialogo.reject();
    }
}

class VerificacaoTest : public DetalheTest {};

TEST_F(VerificacaoTest, TheSaveStopsAtTheFirstProblemAndVerificaListsAllFive) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    EXPECT_EQ(tela.B_Verifica->text(), QStringLiteral("&Verifica"));
    EXPECT_EQ(tela.B_Verifica->toolTip(), QStringLiteral("Verifica todas as regras sem gravar"));
    // Five problems on five pages.
    tela.Escreve("CATEGORIA_TRANSFERENCIA", db::Value(6));      // Parâmetros Gerais
    tela.Escreve("ABATIMENTO_TITULO_DEVOLUCAO", db::Value(1));  // Devolução Nota de Saída
    tela.Escreve("CODIGO_BAIXA_DEVOLUCAO", db::Value{});
    tela.Escreve("ID_LAYOUT_TESTEIRA_RECEPCAO", db::Value(7));   // Recepção de Produtos
    tela.Escreve("BUSCA_ESPECIE_COBRANCA_VENDA", db::Value(1));  // Pedido
    tela.Escreve("ID_ESPECIE_COBRANCA_PADRAO", db::Value{});
    tela.Escreve("ID_INTEGRACAO_API_MULTI_CTE", db::Value(0));  // Integração
    {
        Caixas caixas;
        tela.B_Grava->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Atenção! Esta categoria está desativada!"));
        EXPECT_TRUE(tela.isVisible());
    }
    tela.PageControl1->setCurrentWidget(tela.TabSheet5);
    tela.DBLookupComboBox1->setFocus();

    Caixas caixas;
    QStringList regras;
    QStringList paginas;
    QuandoLista lista([&](TF_VerificaRegras& dialogo) {
        regras = coluna(*dialogo.grdProblemas, 0);
        paginas = coluna(*dialogo.grdProblemas, 2);
        EXPECT_EQ(dialogo.grdProblemas->item(0, 1)->text(),
                  QStringLiteral("Atenção! Esta categoria está desativada!"));
        duploClique(dialogo, 0);
    });
    tela.B_Verifica->click();
    ASSERT_TRUE(lista.rodou());
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(regras, (QStringList{"V16", "V27", "V43", "V62", "V76b"}));
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("Parâmetros Gerais › Transferência"),
                                    QStringLiteral("Devolução Nota de Saída"),
                                    QStringLiteral("Recepção de Produtos › Geral"),
                                    QStringLiteral("Pedido › Pedido WEB"),
                                    QStringLiteral("Integração › Multi CTe")}));
    // The chosen problem's page is shown and its control has the focus.
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet2);
    ASSERT_NE(tela.focusWidget(), nullptr);
    EXPECT_EQ(tela.focusWidget()->objectName(), QStringLiteral("DBEdit57"));
    EXPECT_EQ(escalar("SELECT CATEGORIA_TRANSFERENCIA FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(2));
}

// What the save would write, ask or schedule, Verifica leaves alone: the record's completions,
// the ICMS account routine's cost object, the customers' Safe Trace flag, the jobs.
TEST_F(VerificacaoTest, NothingIsWrittenNorScheduled) {
    const db::Value jobs = escalar("SELECT COUNT(*) FROM DBA_JOBS");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("LIMITA_DATA_ROMANEIO", db::Value(1));
    tela.Escreve("DIAS_DATA_ROMANEIO", db::Value(0));
    tela.Escreve("HR_EXECUCAO_MAIOR_ACUMULO", db::Value{});
    tela.Escreve("PROCESSA_MAIOR_ACUMULO", db::Value(1));
    // The commitment's account has one cost object, which the save would write.
    tela.Escreve("EMPENHO_ICMS", db::Value(7));
    tela.Escreve("OBJETO_CUSTO_ICMS", db::Value(2));
    Caixas caixas;
    QStringList regras;
    QuandoLista lista([&](TF_VerificaRegras& dialogo) {
        regras = coluna(*dialogo.grdProblemas, 0);
        dialogo.findChild<QAbstractButton*>(QStringLiteral("btnFechar"))->click();
    });
    tela.B_Verifica->click();
    ASSERT_TRUE(lista.rodou());
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(regras, QStringList{"V1"});
    db::Query& registro = lista_->MainTable;
    EXPECT_EQ(registro.State(), db::DataSetState::Edit);
    EXPECT_TRUE(registro.FieldByName("HR_EXECUCAO_MAIOR_ACUMULO").IsNull());
    EXPECT_EQ(registro.FieldByName("OBJETO_CUSTO_ICMS").AsInteger(), 2);
    EXPECT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM korva_fin.cliente WHERE CODIGO_CLIENTE = 1"),
              db::Value(1));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM DBA_JOBS"), jobs);
}

// The value being typed is what the rules check: the focused edit's exit runs first.
TEST_F(VerificacaoTest, TheValueBeingTypedIsChecked) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    tela.Escreve("LIMITA_DATA_ROMANEIO", db::Value(1));
    tela.Escreve("DIAS_DATA_ROMANEIO", db::Value(5));
    auto* dias = tela.findChild<QLineEdit*>(QStringLiteral("DBEDT_DiasLimiteRomaneio"));
    ASSERT_NE(dias, nullptr);
    MostraPagina(*dias);
    digita(*dias, QStringLiteral("0"));
    ASSERT_EQ(tela.focusWidget(), dias);
    Caixas caixas;
    QStringList regras;
    QuandoLista lista([&](TF_VerificaRegras& dialogo) {
        regras = coluna(*dialogo.grdProblemas, 0);
        dialogo.reject();
    });
    tela.B_Verifica->click();
    EXPECT_TRUE(lista.rodou()) << "no problem listed for the typed value";
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(regras, QStringList{"V1"});
    EXPECT_DOUBLE_EQ(lista_->MainTable.FieldByName("DIAS_DATA_ROMANEIO").AsFloat(), 0.0);
}

TEST_F(VerificacaoTest, WithoutProblemsItSaysSo) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    Caixas caixas;
    tela.B_Verifica->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(validacao::kSemProblemas));
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Information);
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
}

}  // namespace
}  // namespace korva::parametros::testing
