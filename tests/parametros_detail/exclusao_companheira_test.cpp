// Every companion list of the detail screen and its dialogs deletes a row in one way: the row
// is deleted and written at once. When the database refuses, the user sees its message, the
// row is back in the list, and nothing waits in the list's cache to be written by a later
// post.

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/fault_injection.h"
#include "db/field.h"
#include "db/query.h"
#include "demo_teste.h"
#include "detalhe_fixture.h"
#include "erp/engine/embedded_driver.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/property_grid.h"
#include "framework/controls/property_grid_row.h"
#include "framework/forms/global_form.h"

namespace korva::parametros::testing {
namespace {

// Name under which the fault-injecting driver is registered. `conectaComFalhas` reopens the
// session's connection under this name, so that statements reach the database through the injector
// and can be made to fail.
constexpr const char* kDriverFalho = "KORVA_FALHA_EXCLUSAO";

// One companion list: the table and row to delete, the grid that shows it, how the delete is
// triggered and how the list's dialog, if any, is opened. The string fields default to empty, and
// the code tests them with `*caso.botao` and similar, so an empty string means "not used".
struct CasoExclusao {
    const char* nome;
    const char* tabela;  // the list's table
    const char* coluna;  // with `valor`, the row of company 1 that is deleted
    const char* valor;
    const char* grade;  // the list's grid
    // The delete button beside the grid; empty: Ctrl+Del on the grid.
    const char* botao = "";
    // Statements run before the screen opens: a second row for the later post, the flags
    // that enable the list.
    std::vector<std::string> preparo = {};
    // The list's dialog, opened by this button of the screen...
    const char* abreBotao = "";
    // ...or by the button of this property-grid row.
    const char* abreLinha = "";
};

// GoogleTest calls this to print a parameter, so a failing case is reported by its `nome` instead
// of by the struct's raw bytes.
void PrintTo(const CasoExclusao& caso, std::ostream* os) {
    *os << caso.nome;
}

// When its list opens, each case needs exactly one row where `coluna` equals `valor` (checked by
// `noBanco()`) and at least one other row, which the later post edits. The `preparo` inserts
// supply that second row where the database has none. Cases without `botao`, the ones named
// PelaTecla, delete with Ctrl+Del on the grid. Cases with `abreBotao` or `abreLinha` run the check
// inside the list's modal dialog.
const CasoExclusao kCasos[] = {
    {.nome = "CancelamentoRomaneio",
     .tabela = "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO",
     .coluna = "ID_PERMISSAO_CANCELAR_ROMANEIO",
     .valor = "1",
     .grade = "DBG_CancelRomaneio",
     .botao = "B_ExcluiUserCancelRomaneio",
     .preparo = {"INSERT INTO KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO "
                 "(ID_PERMISSAO_CANCELAR_ROMANEIO, CODIGO_EMPRESA, USUARIO) VALUES (2, 1, "
                 "'VENDAS')"}},
    {.nome = "RemocaoPedido",
     .tabela = "KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM",
     .coluna = "ID_PERMISSAO_REMOV_PEDIDO_ROM",
     .valor = "1",
     .grade = "DBG_RemocaoPedidos",
     .botao = "B_ExcluiUserRemovePedido"},
    {.nome = "ExcecaoPorAgente",
     .tabela = "KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN",
     .coluna = "ID_PARAMETROS_EXCECAO_AGT_CAN",
     .valor = "1",
     .grade = "cxgExcecaoAgentes",
     .botao = "btnExcluirExcecaoAgente",
     .preparo = {"UPDATE KORVA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1 WHERE "
                 "CODIGO_EMPRESA = 1",
                 "INSERT INTO KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN "
                 "(ID_PARAMETROS_EXCECAO_AGT_CAN, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, "
                 "DIAS_CANCELAMENTO) VALUES (2, 1, 1, 3)"}},
    {.nome = "ExcecaoUsuarioDataEntrega",
     .tabela = "KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA",
     .coluna = "ID_USUARIO_EXCECAO_DT_ENTREGA",
     .valor = "1",
     .grade = "cxgExcecoesUsuarioDataEntrega",
     .botao = "btnExcluiExcecaoDataEntrega",
     .preparo = {"INSERT INTO KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA "
                 "(ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, USUARIO) VALUES (2, 1, "
                 "'VENDAS')"}},
    {.nome = "UsuarioFormaExpedicao",
     .tabela = "KORVA_VEN.USUARIO_FORMA_EXPEDICAO",
     .coluna = "ID_USUARIO_FORMA_EXPEDICAO",
     .valor = "1",
     .grade = "cxGRD_UsuarioFormaExpedicao",
     .botao = "btnExcluiUsuarioFormaExpedicao",
     .preparo = {"INSERT INTO KORVA_VEN.USUARIO_FORMA_EXPEDICAO (ID_USUARIO_FORMA_EXPEDICAO, "
                 "CODIGO_EMPRESA, USUARIO) VALUES (2, 1, 'ADMIN')"}},
    {.nome = "ExcecaoHorarioDigitacao",
     .tabela = "KORVA_VEN.USUARIO_EXCECAO_HORARIO",
     .coluna = "ID_USUARIO_EXCECAO_HORARIO",
     .valor = "1",
     .grade = "cxgExcecoes",
     .botao = "btnExcluiExcecaoHorario",
     .preparo = {"INSERT INTO KORVA_VEN.USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, "
                 "CODIGO_EMPRESA, USUARIO, HORARIO_INICIAL, HORARIO_FINAL) VALUES (2, 1, "
                 "'ADMIN', 0.25, 0.5)"}},
    {.nome = "ExcecaoTendal",
     .tabela = "KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL",
     .coluna = "ID_PARAMETRO_EXPEDICAO_TENDAL",
     .valor = "1",
     .grade = "DBGrid1",
     .botao = "btnExclui",
     .abreLinha = "VG_EXCECOES"},
    {.nome = "EstacaoCaixaria",
     .tabela = "KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO",
     .coluna = "ID_PARAMETRO_ESTACAO_EXPEDICAO",
     .valor = "1",
     .grade = "DBGrid1",
     .botao = "btnExclui",
     .preparo = {"INSERT INTO KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO "
                 "(ID_PARAMETRO_ESTACAO_EXPEDICAO, ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                 "PERMITE_CAIXARIA, PERMITE_CARNE_COM_OSSO) VALUES (3, 2, 1, 1, 0)"},
     .abreLinha = "VG_ESTACOES_TRABALHO_CAIXARIA"},
    {.nome = "EstacaoCarneComOsso",
     .tabela = "KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO",
     .coluna = "ID_PARAMETRO_ESTACAO_EXPEDICAO",
     .valor = "2",
     .grade = "DBGrid1",
     .botao = "btnExclui",
     .preparo = {"INSERT INTO KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO "
                 "(ID_PARAMETRO_ESTACAO_EXPEDICAO, ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                 "PERMITE_CAIXARIA, PERMITE_CARNE_COM_OSSO) VALUES (3, 1, 1, 0, 1)"},
     .abreLinha = "VG_ESTACOES_TRABALHO_CARNE_OSSO"},
    {.nome = "ControleVidaRecepcao",
     .tabela = "KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP",
     .coluna = "ID_PERMIS_CONTROLE_VIDA_RECEP",
     .valor = "1",
     .grade = "grdControleVida",
     .botao = "btnExcluiUsuarioRecep",
     .preparo = {"INSERT INTO KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP "
                 "(ID_PERMIS_CONTROLE_VIDA_RECEP, CODIGO_EMPRESA, USUARIO) VALUES (2, 1, "
                 "'ADMIN')"}},
    {.nome = "ObservacaoCertificado",
     .tabela = "KORVA_VEN.PARAMETROS_OBS_CERTIFICADO",
     .coluna = "ID_PARAMETROS_OBS_CERTIFICADO",
     .valor = "1",
     .grade = "DBGrid3",
     .botao = "btnExclui",
     .preparo = {"INSERT INTO KORVA_VEN.PARAMETROS_OBS_CERTIFICADO "
                 "(ID_PARAMETROS_OBS_CERTIFICADO, CODIGO_EMPRESA, OBSERVACAO_GERAL, "
                 "OBSERVACAO_CORPO) VALUES (2, 1, 'Outra observação', 'Outro corpo')"}},
    {.nome = "ObservacaoCertificadoPelaTecla",
     .tabela = "KORVA_VEN.PARAMETROS_OBS_CERTIFICADO",
     .coluna = "ID_PARAMETROS_OBS_CERTIFICADO",
     .valor = "1",
     .grade = "DBGrid3",
     .preparo = {"INSERT INTO KORVA_VEN.PARAMETROS_OBS_CERTIFICADO "
                 "(ID_PARAMETROS_OBS_CERTIFICADO, CODIGO_EMPRESA, OBSERVACAO_GERAL, "
                 "OBSERVACAO_CORPO) VALUES (2, 1, 'Outra observação', 'Outro corpo')"}},
    {.nome = "FornecedorUF",
     .tabela = "KORVA_VEN.PARAMETROS_FORNECEDOR_UF",
     .coluna = "ID_PARAMETROS_FORNECEDOR_UF",
     .valor = "1",
     .grade = "cxGrid1",
     .botao = "btnExcluir",
     .abreBotao = "btnConfigurarUF"},
    {.nome = "UsuarioCobranca",
     .tabela = "KORVA_VEN.PARAMETROS_USUARIO_COBRANCA",
     .coluna = "USUARIO",
     .valor = "FATURAMENTO",
     .grade = "cxGridUsuarioCobranca",
     .botao = "btn_Del_Usuario"},
    {.nome = "LimiteAnaliseCredito",
     .tabela = "KORVA_VEN.PERMISSAO_ANALISE_CREDITO",
     .coluna = "ID_PERMISSAO_CREDITO",
     .valor = "1",
     .grade = "grdLimiteCredito",
     .botao = "btnExcluiLimite"},
    // A level can go only without users.
    {.nome = "AlcadaLimiteCredito",
     .tabela = "KORVA_VEN.ALCADA_LIMITE_CREDITO",
     .coluna = "ID_ALCADA_LIMITE_CREDITO",
     .valor = "3",
     .grade = "grdAlcada",
     .botao = "btnExcluiAlcada",
     .preparo = {"INSERT INTO KORVA_VEN.ALCADA_LIMITE_CREDITO (ID_ALCADA_LIMITE_CREDITO, "
                 "VALOR_INICIAL, VALOR_FINAL) VALUES (3, 500000.01, 900000)"}},
    {.nome = "AlcadaLimiteCreditoPelaTecla",
     .tabela = "KORVA_VEN.ALCADA_LIMITE_CREDITO",
     .coluna = "ID_ALCADA_LIMITE_CREDITO",
     .valor = "3",
     .grade = "grdAlcada",
     .preparo = {"INSERT INTO KORVA_VEN.ALCADA_LIMITE_CREDITO (ID_ALCADA_LIMITE_CREDITO, "
                 "VALOR_INICIAL, VALOR_FINAL) VALUES (3, 500000.01, 900000)"}},
    {.nome = "UsuarioAlcada",
     .tabela = "KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO",
     .coluna = "ID_ALCADA_LIMITE_CREDITO_USUAR",
     .valor = "1",
     .grade = "grdAlcadaUsuario",
     .botao = "btnExcluiUsuarioAlcada"},
    {.nome = "UsuarioAlcadaPelaTecla",
     .tabela = "KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO",
     .coluna = "ID_ALCADA_LIMITE_CREDITO_USUAR",
     .valor = "1",
     .grade = "grdAlcadaUsuario"},
};

// Brings the widget's page and sub-pages to the front so that each one's activation rule
// runs, also for a sub-page that was already the current one.
void Revela(QWidget& widget) {
    // The loop walks from the widget up through its ancestors, so inner sub-pages are activated
    // before the pages that hold them. The tab widget is looked for two levels up because a
    // QTabWidget keeps its pages in an internal stacked widget. The `indexOf` check then confirms
    // that `w` really is one of its pages.
    for (QWidget* w = &widget; w; w = w->parentWidget()) {
        auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                 : nullptr);
        if (!abas || abas->indexOf(w) < 0) continue;
        // Setting the current page to the page that is already current changes nothing, so no
        // activation would run. The code therefore first selects a different page: index 1 when
        // `w` is at index 0, otherwise index 0. The following `setCurrentWidget` is then a real
        // change. A tab widget with a single page cannot be toggled and is left as is.
        if (abas->currentWidget() == w && abas->count() > 1) {
            abas->setCurrentIndex(abas->indexOf(w) == 0 ? 1 : 0);
        }
        abas->setCurrentWidget(w);
    }
    // Lets the handlers triggered by the page changes run before the caller inspects the grid or
    // clicks.
    QApplication::processEvents();
}

class ExclusaoCompanheiraTest : public DetalheTest,
                                public ::testing::WithParamInterface<CasoExclusao> {
  protected:
    // The base fixture is set up first. The wrapping driver is then only registered here. The
    // session is switched to it later, in the test body, after the `preparo` statements have run.
    void SetUp() override {
        DetalheTest::SetUp();
        driver_ =
            std::make_shared<db::FaultInjectingDriver>(kDriverFalho, testsupport::driverDoTeste());
        db::registerDriver(driver_);
    }

    // The session goes on through the fault-injecting driver.
    void conectaComFalhas() {
        // The driver name is changed while the connection is closed, and the reopen makes it take
        // effect for every later statement of the session.
        db::Connection& conexao = sessao_->DBXConnection;
        conexao.Close();
        conexao.SetDriverName(kDriverFalho);
        conexao.Open();
    }

    // Builds the row's predicate with the value quoted as a string literal, for example
    // `ID_ALCADA_LIMITE_CREDITO = '3'` or `USUARIO = 'FATURAMENTO'`.
    std::string condicao() const {
        const CasoExclusao& caso = GetParam();
        return std::string(caso.coluna) + " = '" + caso.valor + "'";
    }

    // The database count of the case's row. It is expected to read 1 before the delete, 1 after
    // the refused delete and after the later post, and 0 after the delete that goes through.
    std::int64_t noBanco() {
        return escalar(std::string("SELECT COUNT(*) FROM ") + GetParam().tabela + " WHERE " +
                       condicao())
            .toInt();
    }

    // The list's current row becomes the one to delete (false when absent), or another one.
    static bool posiciona(db::Query& lista, const CasoExclusao& caso, bool aExcluir) {
        // The scan starts at `First` and stops at the first row whose match state equals
        // `aExcluir`, leaving the cursor there. With `aExcluir` false it lands on the first other
        // row. When no row qualifies, the cursor is left at `Eof` and the result is false.
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const bool eh = lista.FieldByName(caso.coluna).AsString() == caso.valor;
            if (eh == aExcluir) return true;
        }
        return false;
    }

    // With a button name, the search starts at the grid's parent and climbs one ancestor at a
    // time. `findChild` searches recursively, so the nearest enclosing widget that has a button of
    // that name wins; several dialogs use the same name `btnExclui`. The enabled check is needed
    // because clicking a disabled button does nothing, and the test would then fail later for an
    // unclear reason.
    static void exclui(framework::DBGrid& grade, const CasoExclusao& caso) {
        if (*caso.botao) {
            QAbstractButton* botao = nullptr;
            for (QWidget* w = grade.parentWidget(); w && !botao; w = w->parentWidget()) {
                botao = w->findChild<QAbstractButton*>(QString::fromUtf8(caso.botao));
            }
            ASSERT_NE(botao, nullptr) << caso.botao;
            ASSERT_TRUE(botao->isEnabled()) << caso.botao;
            botao->click();
            return;
        }
        // For the key path, the grid's window is made active and the code waits until it is, then
        // the grid gets focus, so that Ctrl+Del is handled as a keystroke in the active window.
        QWidget* janela = grade.window();
        janela->activateWindow();
        QApplication::setActiveWindow(janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        grade.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    }

    // The failing delete, the later post and the delete that goes through, on the list's grid.
    void verifica(framework::DBGrid& grade) {
        const CasoExclusao& caso = GetParam();
        db::Query* dados = grade.DataSet();
        ASSERT_NE(dados, nullptr);
        db::Query& lista = *dados;
        // Preconditions: the list is open, the row exists once in the database, the cursor is on
        // it, and the dataset and the grid agree on the row count, so the counts compared after
        // the delete mean the same thing.
        ASSERT_TRUE(lista.Active());
        ASSERT_EQ(noBanco(), 1);
        ASSERT_TRUE(posiciona(lista, caso, true)) << condicao();
        const int linhas = lista.RecordCount();
        const int linhasGrade = grade.model()->rowCount();
        ASSERT_EQ(linhasGrade, linhas);

        // Every statement beginning with the table's DELETE fails. The filter is cleared right
        // after the click and before any assertion, so a failing assertion cannot leave the
        // injector armed for the later steps.
        driver_->FailStatementsStartingWith(std::string("DELETE FROM ") + caso.tabela);
        {
            // Answers Yes to the confirmation question. The last box shown must be the critical
            // one carrying the injected failure's text.
            Caixas caixas({QMessageBox::Yes});
            exclui(grade, caso);
            driver_->FailStatementsStartingWith("");
            ASSERT_FALSE(caixas.vistas().empty()) << "nenhuma mensagem";
            const CaixaVista& erro = caixas.vistas().back();
            EXPECT_EQ(erro.texto, QString::fromUtf8(db::kFalhaInjetada));
            EXPECT_EQ(erro.icone, QMessageBox::Critical);
        }
        // The refused delete left the row in the database.
        EXPECT_EQ(noBanco(), 1);
        // The row is back, in the dataset and in the grid.
        ASSERT_TRUE(lista.Active());
        EXPECT_EQ(lista.RecordCount(), linhas);
        EXPECT_EQ(grade.model()->rowCount(), linhasGrade);
        EXPECT_TRUE(posiciona(lista, caso, true)) << "a linha não voltou";
        // Nothing is pending.
        EXPECT_EQ(lista.State(), db::DataSetState::Browse);
        EXPECT_FALSE(lista.UpdatesPending());
        EXPECT_EQ(lista.ChangeCount(), 0);

        // A later post of another row sends no deletion.
        {
            // Edits and posts a different row without changing it, then applies any cached
            // updates. A refused deletion still waiting in the cache would be sent here, and
            // `noBanco()` would fall to 0.
            Caixas caixas({QMessageBox::Yes});
            ASSERT_TRUE(posiciona(lista, caso, false)) << "sem outra linha";
            lista.Edit();
            lista.Post();
            if (lista.UpdatesPending()) lista.ApplyUpdates();
        }
        EXPECT_EQ(noBanco(), 1) << "a exclusão falhada foi repetida";

        // The same delete, let through, removes the row.
        ASSERT_TRUE(posiciona(lista, caso, true));
        {
            // Same trigger, now with no injected failure. Any box may appear, a confirmation for
            // example, but none may be critical.
            Caixas caixas({QMessageBox::Yes});
            exclui(grade, caso);
            for (const CaixaVista& vista : caixas.vistas()) {
                EXPECT_NE(vista.icone, QMessageBox::Critical) << vista.texto.toStdString();
            }
        }
        EXPECT_EQ(noBanco(), 0);
        // Exactly one row fewer than before; for example, three rows before the delete leave two.
        EXPECT_EQ(lista.RecordCount(), linhas - 1);
        EXPECT_FALSE(posiciona(lista, caso, true));
        EXPECT_FALSE(lista.UpdatesPending());
    }

    // Created and registered in `SetUp` and kept by the fixture, so each test can arm and clear
    // failures on the same driver the session uses.
    std::shared_ptr<db::FaultInjectingDriver> driver_;
};

TEST_P(ExclusaoCompanheiraTest, AFailedDeleteShowsTheErrorBringsTheRowBackAndLeavesNothing) {
    const CasoExclusao& caso = GetParam();
    // Runs before the connection is switched and before the screen opens, so the list loads the
    // extra rows and enabling flags.
    for (const std::string& sql : caso.preparo) executa(sql);
    conectaComFalhas();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    const QString nomeGrade = QString::fromUtf8(caso.grade);

    // With neither opener set, the grid lies on the detail screen itself. `Revela` brings its page
    // forward so that the page's activation rule opens the list before the checks run.
    if (!*caso.abreBotao && !*caso.abreLinha) {
        auto* grade = tela.findChild<framework::DBGrid*>(nomeGrade);
        ASSERT_NE(grade, nullptr) << caso.grade;
        Revela(*grade);
        verifica(*grade);
        return;
    }

    // The first lambda runs the whole check inside the modal dialog and closes it. The second
    // accepts only a window that holds a grid of the case's name.
    QuandoModal<framework::TCF_Global_FormXE> dialogo(
        [&](framework::TCF_Global_FormXE& janela) {
            verifica(*janela.findChild<framework::DBGrid*>(nomeGrade));
            janela.close();
        },
        [&](framework::TCF_Global_FormXE& janela) {
            return janela.findChild<framework::DBGrid*>(nomeGrade) != nullptr;
        });
    if (*caso.abreBotao) {
        auto* botao = tela.findChild<QAbstractButton*>(QString::fromUtf8(caso.abreBotao));
        ASSERT_NE(botao, nullptr) << caso.abreBotao;
        Revela(*botao);
        botao->click();
    } else {
        // Every property grid of the screen is searched. If more than one row has the name, the
        // last match found is used.
        framework::PropertyGridRow* linha = nullptr;
        for (auto* grade : tela.findChildren<framework::DBPropertyGrid*>()) {
            for (framework::PropertyGridRow* l : grade->Linhas()) {
                if (l->Nome() == caso.abreLinha) linha = l;
            }
        }
        ASSERT_NE(linha, nullptr) << caso.abreLinha;
        Revela(*linha);
        // The row must take focus before its button is clicked.
        ASSERT_TRUE(linha->Foca());
        QTest::mouseClick(linha->Botao(), Qt::LeftButton);
    }
    // Confirms that the dialog appeared and the check inside it ran. Otherwise a list that never
    // opened would pass with no assertion made.
    ASSERT_TRUE(dialogo.rodou()) << "o diálogo da lista não abriu";
}

// Each instance is named by `nome`, so the names must be valid GoogleTest parameter names:
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Listas, ExclusaoCompanheiraTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
