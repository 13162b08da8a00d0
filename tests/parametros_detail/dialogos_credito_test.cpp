// The dialogs of the credit page's accumulation sub-page: the two reprocess dialogs (their
// dates from the server's date, the refusal against today, the customer field, the routine
// call, its failure, the alter right) and the participating companies (the flag written at
// once, the alter right).

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "db/connection.h"
#include "db/format_settings.h"
#include "db/query.h"
#include "db/sql_trace.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_participa_credito_cobranca.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_acumulo.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_exposicao.h"

namespace korva::parametros::testing {
namespace {

using db::DateTime;

// These routine names key the rows of KORVA.LOG_EXECUCAO_ROTINA that chamadas reads back, one row
// per recorded call.
constexpr const char* kRotinaAcumulo =
    "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE";
constexpr const char* kRotinaExposicao =
    "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO";

// The date as the edits and messages show it: 8 January 2024 gives "08/01/2024".
QString texto(DateTime data) {
    return QString::fromStdString(db::FormatDateTime("dd/mm/yyyy", data));
}

// What the user types into a date edit: the digits; the mask puts the separators.
QString digitos(DateTime data) {
    // For 8 January 2024 this gives "08012024".
    return QString::fromStdString(db::FormatDateTime("ddmmyyyy", data));
}

// The server's clock and the workstation's, fixed.
module::Clocks relogios(DateTime servidor, DateTime hoje) {
    // Both values are captured by copy, so the clocks stay valid after this function returns and
    // the dialog keeps them.
    return {[servidor] { return servidor; }, [hoje] { return hoje; }};
}

// Chooses which reprocess dialog abre builds and, through the test tables, which routine's log is
// read.
enum class Tipo { Acumulo, Exposicao };

class DialogosCreditoTest : public DetalheTest {
  protected:
    void SetUp() override {
        DetalheTest::SetUp();
        // A single lookup dialog is created per test and passed to every dialog abre builds. This
        // lets tests read its combo settings after a lookup closes.
        pesquisa_ = std::make_unique<framework::TF_PesquisaGlobalXE>(&sessao_->DBXConnection);
    }
    void TearDown() override {
        // Released before the base TearDown, which closes the connection this dialog was built on.
        pesquisa_.reset();
        DetalheTest::TearDown();
    }

    // The dialog shown and active, as its button opens it (there modally).
    std::unique_ptr<DialogoReprocessamento> abre(Tipo tipo, module::Clocks relogios,
                                                 bool podeAlterar = true) {
        // Both concrete dialogs are held through their common base, so tests reach edtDatas,
        // edtCliente, btnCliente and B_Reprocessar without knowing the type. They cast only for
        // the type's own edits.
        std::unique_ptr<DialogoReprocessamento> dialogo;
        if (tipo == Tipo::Acumulo) {
            dialogo = std::make_unique<TF_ParametrosVendaDetalheReprocessarMaiorAcumulo>(
                sessao_->DBXConnection, *pesquisa_, podeAlterar, nullptr, std::move(relogios));
        } else {
            dialogo = std::make_unique<TF_ParametrosVendaDetalheReprocessarMaiorExposicao>(
                sessao_->DBXConnection, *pesquisa_, podeAlterar, nullptr, std::move(relogios));
        }
        dialogo->show();
        dialogo->activateWindow();
        QApplication::setActiveWindow(dialogo.get());
        if (!QTest::qWaitForWindowActive(dialogo.get()))
            ADD_FAILURE() << "o diálogo não ficou ativo";
        return dialogo;
    }

    // The routine's recorded calls: "cliente, datas".
    std::vector<std::string> chamadas(const char* rotina) {
        db::Query log(&sessao_->DBXConnection);
        log.SetSQLText(
            "SELECT ARGUMENTOS FROM KORVA.LOG_EXECUCAO_ROTINA WHERE ROTINA = :ROTINA ORDER BY 1");
        log.ParamByName("ROTINA").SetValue(db::Value(rotina));
        log.Open();
        std::vector<std::string> argumentos;
        for (; !log.Eof(); log.Next()) argumentos.push_back(log.FieldAt(0).AsString());
        return argumentos;
    }

    std::unique_ptr<framework::TF_PesquisaGlobalXE> pesquisa_;
};

// 08/01/2024 was a Monday.
const DateTime kSegunda = DateTime::fromParts(2024, 1, 8);

// Counts days from Monday 8 January 2024 through the serial number: dia(-1) is Sunday the 7th,
// dia(4) Friday the 12th, dia(-4) Thursday the 4th.
DateTime dia(int deslocamento) {
    return DateTime{kSegunda.serial + deslocamento};
}

// Start and end are both set to the one expected day. For example, a Tuesday server date dia(1)
// offers dia(-3), Friday 5 January. The Monday case carries 15:30 to show the time of day does not
// move the result.
TEST_F(DialogosCreditoTest, TheAccumulationPeriodGoesBackFromTheServersDateByWeekday) {
    const struct {
        DateTime servidor;
        DateTime primeiroDia;
        const char* caso;
    } casos[] = {
        {dia(-1), dia(-4), "domingo: a quinta anterior"},
        {DateTime::fromParts(2024, 1, 8, 15, 30), dia(-4), "segunda, com hora: a quinta"},
        {dia(1), dia(-3), "terça: a sexta"},
        {dia(2), dia(0), "quarta: a segunda"},
        {dia(3), dia(1), "quinta: a terça"},
        {dia(4), dia(2), "sexta: a quarta"},
        {dia(5), dia(3), "sábado: a quinta"},
    };
    for (const auto& caso : casos) {
        // The workstation's date plays no part in what is offered.
        auto dialogo = abre(Tipo::Acumulo, relogios(caso.servidor, dia(30)));
        auto& acumulo = static_cast<TF_ParametrosVendaDetalheReprocessarMaiorAcumulo&>(*dialogo);
        EXPECT_EQ(acumulo.edtDataInicio->text(), texto(caso.primeiroDia)) << caso.caso;
        EXPECT_EQ(acumulo.edtDataFim->text(), texto(caso.primeiroDia)) << caso.caso;
        EXPECT_EQ(acumulo.edtCliente->text(), QStringLiteral("0"));
        EXPECT_EQ(acumulo.lblCliente->text(), QStringLiteral("<Todos>"));
        EXPECT_FALSE(acumulo.pnlAguarde->isVisible());
    }
    auto exposicao =
        abre(Tipo::Exposicao, relogios(DateTime::fromParts(2024, 1, 8, 23, 59), dia(30)));
    EXPECT_EQ(static_cast<TF_ParametrosVendaDetalheReprocessarMaiorExposicao&>(*exposicao)
                  .edtDataBase->text(),
              QStringLiteral("08/01/2024"));
    EXPECT_EQ(exposicao->windowTitle(), QStringLiteral("Reprocessar Maior Exposição Cliente"));
}

// The accumulation period is refused when it reaches today or later, so dia(-5) to dia(-1) runs
// even though dia(-1) is the server's date. The exposure base date is refused only after today. A
// run logs "0, " followed by each date's ISO text, for example "0, 2024-01-03 00:00:00, 2024-01-07
// 00:00:00", because the customer field stays at its default 0.
TEST_F(DialogosCreditoTest, ReprocessingRunsOnlyForDatesTheRuleAllows) {
    const QString recusaAcumulo = QString::fromUtf8(kRecusaAcumuloHoje);
    const QString recusaExposicao = QString::fromUtf8(kRecusaExposicaoFutura);
    const struct {
        Tipo tipo;
        std::vector<DateTime> datas;
        QString recusa;  // empty: runs
        const char* caso;
    } casos[] = {
        {Tipo::Acumulo, {dia(-1), dia(0)}, recusaAcumulo, "período terminando hoje"},
        {Tipo::Acumulo, {dia(0), dia(0)}, recusaAcumulo, "período de hoje"},
        {Tipo::Acumulo, {dia(1), dia(1)}, recusaAcumulo, "período futuro"},
        {Tipo::Acumulo, {dia(-5), dia(-1)}, {}, "período terminando ontem"},
        {Tipo::Exposicao, {dia(1)}, recusaExposicao, "data base amanhã"},
        {Tipo::Exposicao, {dia(0)}, {}, "data base hoje"},
        {Tipo::Exposicao, {dia(-10)}, {}, "data base passada"},
    };
    for (const auto& caso : casos) {
        const char* rotina = caso.tipo == Tipo::Acumulo ? kRotinaAcumulo : kRotinaExposicao;
        const auto antes = chamadas(rotina);
        // The server is a day behind the workstation: "today" is the workstation's.
        auto dialogo = abre(caso.tipo, relogios(dia(-1), dia(0)));
        for (std::size_t i = 0; i < caso.datas.size(); ++i) {
            // edtDatas holds start then end for accumulation and the single base date for
            // exposure, matching the order of caso.datas.
            digita(*dialogo->edtDatas[i], digitos(caso.datas[i]));
        }
        // Created only after typing, so the one recorded box is the click's. It is destroyed at
        // the end of each pass, which stops its timer.
        Caixas caixas;
        dialogo->B_Reprocessar->click();
        ASSERT_EQ(caixas.vistas().size(), 1u) << caso.caso;
        const CaixaVista& caixa = caixas.vistas().front();
        // Refusal and success both use the Information icon, so only the text tells them apart.
        EXPECT_EQ(caixa.icone, QMessageBox::Information) << caso.caso;
        if (!caso.recusa.isEmpty()) {
            EXPECT_EQ(caixa.texto, caso.recusa) << caso.caso;
            EXPECT_EQ(chamadas(rotina), antes) << caso.caso;
            continue;
        }
        EXPECT_EQ(caixa.texto, QStringLiteral("Reprocessamento concluído com sucesso!"))
            << caso.caso;
        std::string esperado = "0";
        for (const DateTime& data : caso.datas) esperado += ", " + data.toIsoText();
        auto depois = chamadas(rotina);
        // Exactly one new call is required. The search with find is needed because the text
        // ordering can put the new row anywhere.
        ASSERT_EQ(depois.size(), antes.size() + 1) << caso.caso;
        EXPECT_NE(std::find(depois.begin(), depois.end(), esperado), depois.end()) << caso.caso;
        EXPECT_FALSE(dialogo->pnlAguarde->isVisible()) << caso.caso;
        // After both refusal and success the dialog stays open for another run.
        EXPECT_TRUE(dialogo->isVisible()) << "o diálogo fica aberto: " << caso.caso;
    }
}

TEST_F(DialogosCreditoTest, AnEmptyOrInvalidDateIsRefusedWhereItIsAndNothingRuns) {
    const struct {
        Tipo tipo;
        int edit;
        QString digitado;
        QString mensagem;
    } casos[] = {
        {Tipo::Acumulo,
         0,
         {},
         QStringLiteral("Informe a data inicial do período para reprocessar.")},
        {Tipo::Acumulo, 1, {}, QStringLiteral("Informe a data final do período para reprocessar.")},
        {Tipo::Acumulo, 1, QStringLiteral("31022023"),
         QStringLiteral("31/02/2023 não é uma data válida. Informe a data final do período para "
                        "reprocessar.")},
        {Tipo::Exposicao, 0, QStringLiteral("0101"),
         QStringLiteral("01/01/____ não é uma data válida. Informe a Data Base para reprocessar.")},
        {Tipo::Exposicao, 0, {}, QStringLiteral("Informe a Data Base para reprocessar.")},
    };
    for (const auto& caso : casos) {
        auto dialogo = abre(caso.tipo, relogios(dia(0), dia(0)));
        QLineEdit& edit = *dialogo->edtDatas[static_cast<std::size_t>(caso.edit)];
        digita(edit, caso.digitado);
        // Focus is moved off the date edit first, so the final check shows the refusal itself put
        // the focus back on the offending edit.
        foca(*dialogo->edtCliente);
        Caixas caixas;
        dialogo->B_Reprocessar->click();
        ASSERT_EQ(caixas.vistas().size(), 1u) << caso.mensagem.toStdString();
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_EQ(dialogo->focusWidget(), &edit) << caso.mensagem.toStdString();
    }
    // Across every case of both dialogs, no refused input left a recorded call.
    EXPECT_TRUE(chamadas(kRotinaAcumulo).empty());
    EXPECT_TRUE(chamadas(kRotinaExposicao).empty());
}

TEST_F(DialogosCreditoTest, TheCustomerFieldShowsTheTradeNameAndReachesTheRoutine) {
    auto dialogo = abre(Tipo::Acumulo, relogios(dia(0), dia(0)));
    // A typed code: its trade name on exit; a code without a customer is accepted, blank.
    digita(*dialogo->edtCliente, QStringLiteral("3"));
    sai(*dialogo->edtCliente);
    EXPECT_EQ(dialogo->lblCliente->text(), QStringLiteral("José Aparecido"));
    digita(*dialogo->edtCliente, QStringLiteral("999"));
    sai(*dialogo->edtCliente);
    EXPECT_EQ(dialogo->lblCliente->text(), QString());
    digita(*dialogo->edtCliente, QString());
    sai(*dialogo->edtCliente);
    EXPECT_EQ(dialogo->edtCliente->text(), QStringLiteral("0"));
    EXPECT_EQ(dialogo->lblCliente->text(), QStringLiteral("<Todos>"));

    // F3 looks the customer up; the choice runs the exit.
    foca(*dialogo->edtCliente);
    {
        // Answers F3 by choosing the row whose first column reads "2". A single text in textos
        // proves the lookup opened exactly once.
        Pesquisa escolha(db::Value(2));
        QTest::keyClick(dialogo->edtCliente, Qt::Key_F3);
        ASSERT_EQ(escolha.textos().size(), 1u);
        EXPECT_NE(escolha.textos()[0].find("NOME_FANTAZIA \"Fantasia\" FROM KORVA_FIN.CLIENTE "
                                           "ORDER BY CODIGO_CLIENTE"),
                  std::string::npos);
        // The combos are read from the shared lookup dialog after it has closed, showing the
        // settings the customer search applied.
        EXPECT_EQ(pesquisa_->ComboBox1->currentText(), QStringLiteral("Razão Social"));
        EXPECT_EQ(pesquisa_->ComboBox2->currentText(), QStringLiteral("Contendo"));
    }
    EXPECT_EQ(dialogo->edtCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(dialogo->lblCliente->text(), QStringLiteral("Açougue São José"));
    // A cancelled lookup keeps the field.
    {
        // A null choice makes Pesquisa press Cancel. Scoping each helper in a block stops its
        // timer before the next one starts.
        Pesquisa cancela{db::Value{}};
        dialogo->btnCliente->click();
    }
    EXPECT_EQ(dialogo->edtCliente->text(), QStringLiteral("2"));

    // Typed and not left: the click runs the exit before the routine gets the code.
    auto& acumulo = static_cast<TF_ParametrosVendaDetalheReprocessarMaiorAcumulo&>(*dialogo);
    digita(*acumulo.edtDataInicio, QStringLiteral("01122023"));
    digita(*acumulo.edtDataFim, QStringLiteral("31122023"));
    // Code 4 is typed but focus never leaves, so the label update and the logged "4, ..." show the
    // button runs the exit rule before the call.
    digita(*dialogo->edtCliente, QStringLiteral("4"));
    // The default Ok answer closes the success box the run shows.
    Caixas caixas;
    dialogo->B_Reprocessar->click();
    EXPECT_EQ(dialogo->lblCliente->text(), QStringLiteral("Fogo do Cerrado"));
    EXPECT_EQ(chamadas(kRotinaAcumulo),
              std::vector<std::string>{"4, 2023-12-01 00:00:00, 2023-12-31 00:00:00"});
}

// The database's error text reaches the user unchanged in a Critical box. The empty logs at the
// end show a failing call leaves no recorded call, and the wait panel is hidden again afterward.
TEST_F(DialogosCreditoTest, AFailingComputationShowsTheDatabasesTextAndNoSuccess) {
    const struct {
        Tipo tipo;
        QString cliente;
        std::vector<QString> datas;
        QString erro;
    } casos[] = {
        {Tipo::Acumulo,
         QStringLiteral("999"),
         {QStringLiteral("01122023"), QStringLiteral("02122023")},
         QStringLiteral("ORA-20001: Cliente 999 não cadastrado.")},
        {Tipo::Acumulo,
         QStringLiteral("0"),
         {QStringLiteral("02122023"), QStringLiteral("01122023")},
         QStringLiteral("ORA-20002: Período inválido: a data inicial é posterior à data final.")},
        {Tipo::Exposicao,
         QStringLiteral("999"),
         {QStringLiteral("01122023")},
         QStringLiteral("ORA-20001: Cliente 999 não cadastrado.")},
    };
    for (const auto& caso : casos) {
        auto dialogo = abre(caso.tipo, relogios(dia(0), dia(0)));
        for (std::size_t i = 0; i < caso.datas.size(); ++i)
            digita(*dialogo->edtDatas[i], caso.datas[i]);
        digita(*dialogo->edtCliente, caso.cliente);
        Caixas caixas;
        dialogo->B_Reprocessar->click();
        ASSERT_EQ(caixas.vistas().size(), 1u) << caso.erro.toStdString();
        EXPECT_EQ(caixas.vistas()[0].texto, caso.erro);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
        EXPECT_FALSE(dialogo->pnlAguarde->isVisible());
        EXPECT_TRUE(dialogo->isVisible());
    }
    EXPECT_TRUE(chamadas(kRotinaAcumulo).empty());
    EXPECT_TRUE(chamadas(kRotinaExposicao).empty());
}

// Without the right the button is disabled, so click() does nothing. The lookup, by contrast,
// still fills the customer, here code 1.
TEST_F(DialogosCreditoTest, WithoutTheAlterRightNothingIsReprocessed) {
    for (Tipo tipo : {Tipo::Acumulo, Tipo::Exposicao}) {
        auto dialogo = abre(tipo, relogios(dia(0), dia(0)), false);
        EXPECT_FALSE(dialogo->B_Reprocessar->isEnabled());
        dialogo->B_Reprocessar->click();
        // The lookup still shows customers.
        Pesquisa escolha(db::Value(1));
        dialogo->btnCliente->click();
        EXPECT_EQ(dialogo->lblCliente->text(), QStringLiteral("Bom Preço"));
    }
    EXPECT_TRUE(chamadas(kRotinaAcumulo).empty());
    EXPECT_TRUE(chamadas(kRotinaExposicao).empty());
}

TEST_F(DialogosCreditoTest, EachButtonsFunctionOpensItsDialogModallyAndReleasesIt) {
    const struct {
        const char* classe;
        std::function<void()> abre;
    } casos[] = {
        {"TF_ParametrosVendaDetalheReprocessarMaiorAcumulo",
         [&] {
             // ExibeModal returns only after the dialog closes, so QuandoModal must already be
             // polling when caso.abre() runs.
             TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::ExibeModal(
                 sessao_->DBXConnection, *pesquisa_, true, nullptr);
         }},
        {"TF_ParametrosVendaDetalheReprocessarMaiorExposicao",
         [&] {
             TF_ParametrosVendaDetalheReprocessarMaiorExposicao::ExibeModal(
                 sessao_->DBXConnection, *pesquisa_, true, nullptr);
         }},
        {"TF_ParametrosVendaDetalheParticipaCreditoCobranca",
         [&] {
             TF_ParametrosVendaDetalheParticipaCreditoCobranca::ExibeModal(sessao_->DBXConnection,
                                                                           true, nullptr);
         }},
    };
    for (const auto& caso : casos) {
        bool visto = false;
        // Watches for the common base type, and the objectName check tells the three dialogs
        // apart. Pressing B_Sair is what lets ExibeModal return.
        QuandoModal<framework::TCF_Single_FormXE> quando(
            [&](framework::TCF_Single_FormXE& dialogo) {
                visto = dialogo.objectName() == QString::fromUtf8(caso.classe);
                dialogo.B_Sair->click();
            });
        caso.abre();
        EXPECT_TRUE(visto) << caso.classe;
        // Released on closing: no window of it is left.
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            // After ExibeModal returns, no top-level window may still carry the dialog's class
            // name.
            EXPECT_NE(janela->objectName(), QString::fromUtf8(caso.classe));
        }
    }
}

TEST_F(DialogosCreditoTest, TheValuesTravelAsBindsNeverInTheStatementsText) {
    // The trace file lives in the test's temporary folder, which TearDown removes.
    const std::filesystem::path arquivo = pasta_ / "trace.sql";
    db::SqlTrace::setFile(arquivo.string());
    {
        auto dialogo = abre(Tipo::Acumulo, relogios(dia(0), dia(0)));
        digita(*dialogo->edtDatas[0], QStringLiteral("01122023"));
        digita(*dialogo->edtDatas[1], QStringLiteral("02122023"));
        digita(*dialogo->edtCliente, QStringLiteral("3"));
        Caixas caixas;
        dialogo->B_Reprocessar->click();
        // Company 4 starts at 0, so this Space writes 1, the value the last expected fragment
        // lists as a bind.
        TF_ParametrosVendaDetalheParticipaCreditoCobranca participa(sessao_->DBXConnection, true);
        participa.show();
        ASSERT_TRUE(participa.Q_Empresa.Locate("Codigo", db::Value(4)));
        framework::DBGrid& grade = *participa.grdEmpresas;
        grade.setFocus();
        grade.setCurrentIndex(grade.Model().index(
            grade.Model().CurrentRow(), grade.Model().ColumnOf("PARTICIPA_CREDITO_COBRANCA")));
        QTest::keyClick(&grade, Qt::Key_Space);
    }
    db::SqlTrace::setFile({});
    std::ifstream entrada(arquivo);
    std::stringstream texto;
    texto << entrada.rdbuf();
    const std::string trace = texto.str();
    // Each fragment shows a statement with placeholders and, separately, the values listed under
    // their bind names. A value pasted into the statement text would fail both the statement match
    // and the bind match.
    for (const char* esperado :
         {"CALCULA_ACUMULO_CLIENTE(:CLIENTE, :DATA_INICIO, :DATA_FIM); COMMIT; END;",
          "  :CLIENTE = 3\n  :DATA_INICIO = DATE 2023-12-01 00:00:00\n"
          "  :DATA_FIM = DATE 2023-12-02 00:00:00\n",
          "SET PARTICIPA_CREDITO_COBRANCA = :PARTICIPA_CREDITO_COBRANCA WHERE CODIGO_EMPRESA = "
          ":CODIGO_EMPRESA\n",
          "  :PARTICIPA_CREDITO_COBRANCA = 1\n  :CODIGO_EMPRESA = 4\n"}) {
        EXPECT_NE(trace.find(esperado), std::string::npos) << esperado << "\n" << trace;
    }
}

class ParticipaCreditoCobrancaTest : public DialogosCreditoTest {
  protected:
    db::Value participacao(int empresa) {
        // The company code is an int turned into text with std::to_string.
        return escalar(
            "SELECT PARTICIPA_CREDITO_COBRANCA FROM KORVA_FIS.EMPRESA WHERE "
            "CODIGO_EMPRESA = " +
            std::to_string(empresa));
    }

    // Space on the company's "Incluir" cell, as the user ticks it.
    static void alterna(TF_ParametrosVendaDetalheParticipaCreditoCobranca& dialogo, int empresa) {
        framework::DBGrid& grade = *dialogo.grdEmpresas;
        // Locating the company moves the dataset's current record, and the grid's model follows
        // it, so CurrentRow() is that company's row.
        ASSERT_TRUE(dialogo.Q_Empresa.Locate("Codigo", db::Value(empresa)));
        const int coluna = grade.Model().ColumnOf(QStringLiteral("PARTICIPA_CREDITO_COBRANCA"));
        grade.setFocus();
        grade.setCurrentIndex(grade.Model().index(grade.Model().CurrentRow(), coluna));
        QTest::keyClick(&grade, Qt::Key_Space);
    }

    // Finds the company by the first column's displayed value and returns the flag column's check
    // state. On a miss it records a failure and returns PartiallyChecked, which no test expects.
    static Qt::CheckState marcado(TF_ParametrosVendaDetalheParticipaCreditoCobranca& dialogo,
                                  int empresa) {
        framework::DataSetModel& modelo = dialogo.grdEmpresas->Model();
        const int coluna = modelo.ColumnOf(QStringLiteral("PARTICIPA_CREDITO_COBRANCA"));
        for (int linha = 0; linha < modelo.rowCount(); ++linha) {
            if (modelo.data(modelo.index(linha, 0), Qt::DisplayRole).toInt() == empresa) {
                return modelo.data(modelo.index(linha, coluna), Qt::CheckStateRole)
                    .value<Qt::CheckState>();
            }
        }
        ADD_FAILURE() << "empresa " << empresa << " fora da lista";
        return Qt::PartiallyChecked;
    }
};

TEST_F(ParticipaCreditoCobrancaTest, HeadOfficesAreListedWithTheirFlagAsATick) {
    TF_ParametrosVendaDetalheParticipaCreditoCobranca dialogo(sessao_->DBXConnection, true);
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Participa Crédito e Cobrança"));
    framework::DataSetModel& modelo = dialogo.grdEmpresas->Model();
    QStringList titulos;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        titulos << modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Filial", "Razão Social", "CGC", "Incluir"}));
    // Company 2 is a branch of 1.
    std::vector<int> empresas;
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        empresas.push_back(modelo.data(modelo.index(linha, 0), Qt::DisplayRole).toInt());
    }
    // Only head offices are listed, in code order.
    EXPECT_EQ(empresas, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(marcado(dialogo, 1), Qt::Checked);
    EXPECT_EQ(marcado(dialogo, 3), Qt::Unchecked);
    EXPECT_TRUE(participacao(5).isNull());
    // A null flag is read back as unchecked.
    EXPECT_EQ(marcado(dialogo, 5), Qt::Unchecked) << "nulo aparece desmarcado";
}

TEST_F(ParticipaCreditoCobrancaTest, EachTickIsWrittenAtOnce) {
    TF_ParametrosVendaDetalheParticipaCreditoCobranca dialogo(sessao_->DBXConnection, true);
    dialogo.show();
    const struct {
        int empresa;
        int gravado;
        Qt::CheckState mostra;
        const char* caso;
    } casos[] = {
        {5, 1, Qt::Checked, "nulo marcado grava 1"},
        {1, 0, Qt::Unchecked, "1 desmarcado grava 0"},
        {3, 1, Qt::Checked, "0 marcado grava 1"},
        {5, 0, Qt::Unchecked, "marcado de novo na mesma abertura"},
    };
    for (const auto& caso : casos) {
        alterna(dialogo, caso.empresa);
        EXPECT_EQ(participacao(caso.empresa), db::Value(caso.gravado)) << caso.caso;
        EXPECT_EQ(marcado(dialogo, caso.empresa), caso.mostra) << caso.caso;
    }
    EXPECT_EQ(participacao(4), db::Value(0)) << "as outras empresas ficam como estavam";
    // No pending updates means each tick was posted and written as it happened, not held until
    // closing.
    EXPECT_FALSE(dialogo.Q_Empresa.UpdatesPending());
    // Closing writes nothing more; the next opening reads what was written.
    dialogo.B_Sair->click();
    TF_ParametrosVendaDetalheParticipaCreditoCobranca outro(sessao_->DBXConnection, true);
    // A fresh dialog on the same connection reads company 3 as ticked, the value written earlier.
    EXPECT_EQ(marcado(outro, 3), Qt::Checked);
}

TEST_F(ParticipaCreditoCobrancaTest, WithoutTheAlterRightNothingIsWritten) {
    TF_ParametrosVendaDetalheParticipaCreditoCobranca dialogo(sessao_->DBXConnection, false);
    dialogo.show();
    // Without the right, both ticks leave the database unchanged, company 1 still shows checked,
    // and the dataset never leaves Browse.
    alterna(dialogo, 5);
    alterna(dialogo, 1);
    EXPECT_TRUE(participacao(5).isNull());
    EXPECT_EQ(participacao(1), db::Value(1));
    EXPECT_EQ(marcado(dialogo, 1), Qt::Checked);
    EXPECT_EQ(dialogo.Q_Empresa.State(), db::DataSetState::Browse);
}

}  // namespace
}  // namespace korva::parametros::testing
