// The page "Integração": the layout rule for each routing and monitoring layout, the
// passwords kept out of the SQL trace, the change log and the clipboard, the pre-registration
// cascade from service type to channel, the customer type remembered per record, the Safe
// Trace customer list, and the save rules that bring the user back to this page's controls.

#include "parametros/pages/integracao/pagina_integracao.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "db/sql_trace.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "parametros/pages/integracao/integracao_multi_cte.h"
#include "parametros/pages/integracao/integracao_pre_cadastro.h"
#include "parametros/pages/integracao/integracao_roteirizacao.h"
#include "parametros/pages/integracao/integracao_safe_trace.h"
#include "parametros/patterns/campo_codificado.h"

namespace korva::parametros::testing {
namespace {

class PaginaIntegracaoTest : public DetalheTest {
  protected:
    // Opens the company's record in alteration and returns that screen's integration page.
    PaginaIntegracao& abre(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        return *tela.paginaIntegracao;
    }
    // Looks up a child of the detail screen by type and object name. It throws with the name when
    // nothing matches, so a misspelt name fails the test with that name instead of dereferencing
    // null.
    template <typename T = QWidget>
    T& controle(const char* nome) {
        auto* widget = detalhe_->findChild<T*>(QString::fromUtf8(nome));
        if (!widget) throw std::runtime_error(std::string("sem o controle ") + nome);
        return *widget;
    }
    // A column of the record being edited, as it stands in the list's MainTable.
    db::Field& campo(const char* coluna) { return lista_->MainTable.FieldByName(coluna); }
    // Reads the stored row instead of the edited one, so after a save it shows what reached the
    // table. For example, gravado(1, "ID_CANAL_VENDAS") selects that column for CODIGO_EMPRESA =
    // 1.
    db::Value gravado(int empresa, const char* coluna) {
        return escalar(
            std::string("SELECT ") + coluna +
            " FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }
    // A failed ASSERT_GE only returns from this helper, and the calling test goes on. Qt emits
    // activated only on user interaction, so it is emitted by hand after setCurrentIndex.
    // processEvents then lets the reactions to it run.
    void escolhe(framework::DBLookupComboBox& combo, const QString& texto) {
        const int indice = combo.findText(texto);
        ASSERT_GE(indice, 0) << texto.toStdString();
        combo.setCurrentIndex(indice);
        emit combo.activated(indice);
        QApplication::processEvents();
    }
    // Shows the control's page, types the text and leaves the control, which runs its exit
    // routine.
    void digitaESai(const char* edit, const QString& texto) {
        QWidget& widget = controle(edit);
        MostraPagina(widget);
        digita(widget, texto);
        sai(widget);
    }
};

// Safe Trace switched on and filled in, on company 1's record; customer 1 is in the list.
IntegracaoSafeTrace& ligaSafeTrace(TF_ParametrosVendaDetalhe& tela) {
    // Shows the customers grid, ticks the integration box and writes the Safe Trace columns
    // straight into the record. It returns the section for further clicks.
    IntegracaoSafeTrace& safe = *tela.paginaIntegracao->SafeTrace;
    MostraPagina(*safe.grdClientesSafeTrace);
    safe.ckbRealizaIntegracaoSafeTrace->click();
    for (const auto& [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
             {"HOST_SAFE_TRACE", db::Value("safetrace.example.com.br")},
             {"URL_SAFE_TRACE", db::Value("/api/v1/rastreabilidade")},
             {"USUARIO_SAFE_TRACE", db::Value("korva.integracao")},
             {"SENHA_SAFE_TRACE", db::Value("Safe#Segredo")},
             {"DESTINATARIO_SAFE_TRACE", db::Value("ti@korva.com.br")},
             {"ID_AUTO_TEXTO_SAFE_TRACE", db::Value(5)}}) {
        tela.Escreve(coluna, valor);
    }
    return safe;
}

// --- layout rule ---------------------------------------------------------------------------

struct CasoLayout {
    // The layout text as the combo lists it, followed by the expected visibility of each panel for
    // that layout.
    const char* layout;
    bool ravex, webService, pedagio, caminhos, importacao, coordenadas;
};

void PrintTo(const CasoLayout& caso, std::ostream* os) {
    *os << caso.layout;
}

// Five routing layouts. Pathfind shows the toll panel, the import path and the coordinates box.
// Roadnet shows only the file-paths panel, with its import path hidden.
const CasoLayout kLayouts[] = {
    {"Roteirizador", false, false, false, false, true, false},
    {"Roteirizador Visilog", false, true, false, false, true, false},
    {"Pathfind", false, false, true, false, true, true},
    {"Ravex 2.0", true, false, false, true, true, false},
    {"Roadnet", false, false, false, true, false, false},
};

class LayoutRoteirizacaoTest : public PaginaIntegracaoTest,
                               public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(LayoutRoteirizacaoTest, ShowsItsPanelsStackedWithoutGaps) {
    const CasoLayout& caso = GetParam();
    IntegracaoRoteirizacao& rot = *abre(1).Roteirizacao;
    MostraPagina(*rot.cbxLayoutIntegracao);
    // Ravex first: whatever shows afterwards takes the same place at the top of the stack.
    escolhe(*rot.cbxLayoutIntegracao, QStringLiteral("Ravex 2.0"));
    // Ravex's top is the reference position that the first visible panel of any layout has to
    // take.
    const int topo = rot.pnlRavex->geometry().top();
    escolhe(*rot.cbxLayoutIntegracao, QString::fromUtf8(caso.layout));
    // The column stores the combo index plus one, as text: index 2 is stored as "3".
    EXPECT_EQ(campo("LAYOUT_EXPORTACAO_DADOS").AsString(),
              std::to_string(rot.cbxLayoutIntegracao->currentIndex() + 1));
    EXPECT_EQ(rot.pnlRavex->isVisible(), caso.ravex);
    EXPECT_EQ(rot.pnlWebServiceVisilog->isVisible(), caso.webService);
    EXPECT_EQ(rot.pnlDespesaPedagio->isVisible(), caso.pedagio);
    EXPECT_EQ(rot.pnlCaminhosArquivo->isVisible(), caso.caminhos);
    // isVisibleTo is relative to the file-paths panel. The import path can therefore count as
    // shown even when that panel itself is hidden, as with "Roteirizador".
    EXPECT_EQ(rot.pnlCaminhoImportacao->isVisibleTo(rot.pnlCaminhosArquivo), caso.importacao);
    EXPECT_EQ(rot.chkAtualizarCoordenadas->isVisible(), caso.coordenadas);
    // Finds the first visible panel in stacking order. "Roteirizador" finds none, because its
    // import path sits inside a hidden panel.
    QWidget* primeiro = nullptr;
    for (QWidget* painel :
         {static_cast<QWidget*>(rot.pnlRavex), static_cast<QWidget*>(rot.pnlWebServiceVisilog),
          static_cast<QWidget*>(rot.pnlDespesaPedagio),
          static_cast<QWidget*>(rot.pnlCaminhosArquivo),
          static_cast<QWidget*>(rot.chkAtualizarCoordenadas)}) {
        if (painel->isVisible()) {
            primeiro = painel;
            break;
        }
    }
    // The layout is settled first; then the first visible panel must start where Ravex did, so no
    // hidden panel leaves a gap above it.
    if (primeiro) {
        QApplication::processEvents();
        EXPECT_EQ(primeiro->geometry().top(), topo);
    }
}

// Drops every non-alphanumeric character, so "Ravex 2.0" becomes "Ravex20". The cast to unsigned
// char keeps std::isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Integracao, LayoutRoteirizacaoTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                             std::string nome = info.param.layout;
                             std::erase_if(nome, [](char c) {
                                 return !std::isalnum(static_cast<unsigned char>(c));
                             });
                             return nome;
                         });

TEST_F(PaginaIntegracaoTest, EachMonitoringLayoutShowsOnlyItsTab) {
    IntegracaoRoteirizacao& rot = *abre(1).Roteirizacao;
    MostraPagina(*rot.cmbLayoutIntegracao);
    const struct {
        const char* layout;
        QWidget* aba;
    } casos[] = {{"RAVEX 1.0", rot.tabRavex1},
                 {"PATHFIND", rot.tabPathFind},
                 {"TRAFEGUS", rot.tabTrafegus},
                 {"Ravex 2.0", rot.tabRavex2}};
    // After each choice, every tab is checked: only the chosen layout's tab may stay visible.
    for (const auto& caso : casos) {
        escolhe(*rot.cmbLayoutIntegracao, QString::fromUtf8(caso.layout));
        for (const auto& outro : casos) {
            EXPECT_EQ(rot.pgcMonitoramento->isTabVisible(rot.pgcMonitoramento->indexOf(outro.aba)),
                      outro.aba == caso.aba)
                << caso.layout << " " << outro.layout;
        }
    }
}

TEST_F(PaginaIntegracaoTest, TheDefaultPgrCodeTakesDigitsOnlyTypedOrPasted) {
    IntegracaoRoteirizacao& rot = *abre(1).Roteirizacao;
    MostraPagina(*rot.dbCodigoPGR_Padrao);
    // Typed text loses its non-digits: "12a3" becomes "123".
    digita(*rot.dbCodigoPGR_Padrao, QStringLiteral("12a3"));
    EXPECT_EQ(rot.dbCodigoPGR_Padrao->text(), QStringLiteral("123"));
    // A paste containing a non-digit is refused as a whole. The selected "123" stays instead of
    // becoming "98".
    QApplication::clipboard()->setText(QStringLiteral("9x8"));
    rot.dbCodigoPGR_Padrao->selectAll();
    rot.dbCodigoPGR_Padrao->paste();
    EXPECT_EQ(rot.dbCodigoPGR_Padrao->text(), QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("45"));
    // end(false) moves the cursor to the end without selecting, so the all-digit "45" is appended.
    rot.dbCodigoPGR_Padrao->end(false);
    rot.dbCodigoPGR_Padrao->paste();
    EXPECT_EQ(rot.dbCodigoPGR_Padrao->text(), QStringLiteral("12345"));
}

TEST_F(PaginaIntegracaoTest, EachRavexApiEditDescribesTheRavexApiNotTheTrafegusOne) {
    IntegracaoRoteirizacao& rot = *abre(1).Roteirizacao;
    // The Trafegus description as read at open, so that both edits can be shown to leave it
    // untouched.
    const std::string trafegus = campo("DSC_API_CARGA_TRAFEGUS").AsString();
    for (const char* edit : {"dbIdApiRav2", "dbApiIntegracaoRavex2"}) {
        // Each edit's code editor is reached through its coded-field link. Typing 4 must fill only
        // the Ravex description.
        CampoCodificadoLigado& api = *rot.Campo(edit);
        MostraPagina(*api.Codigo());
        digita(*api.Codigo(), QStringLiteral("4"));
        sai(*api.Codigo());
        EXPECT_EQ(campo("DSC_API_RAVEX").AsString(), "Pathfind Cargas") << edit;
        EXPECT_EQ(campo("DSC_API_CARGA_TRAFEGUS").AsString(), trafegus) << edit;
    }
}

TEST_F(PaginaIntegracaoTest, ACreditTollExpenseIsKeptAndADebitOneRefused) {
    IntegracaoRoteirizacao& rot = *abre(1).Roteirizacao;
    // Choosing Pathfind shows the toll panel, as the layout table above expects.
    escolhe(*rot.cbxLayoutIntegracao, QStringLiteral("Pathfind"));
    CampoCodificadoLigado& pedagio = *rot.Campo("edtDespesaPedagio");
    // The codes are taken from the expense table itself, one credit and one non-credit, so the
    // test does not rely on fixed numbers. Both must exist.
    const db::Value credito =
        escalar("SELECT MIN(CODIGO_DESPESA) FROM KORVA_FRO.TIPO_DESPESA WHERE TIPO_DESPESA = 'C'");
    const db::Value debito =
        escalar("SELECT MIN(CODIGO_DESPESA) FROM KORVA_FRO.TIPO_DESPESA WHERE TIPO_DESPESA <> 'C'");
    ASSERT_FALSE(credito.isNull());
    ASSERT_FALSE(debito.isNull());
    {
        Caixas caixas;
        digitaESai("edtDespesaPedagio", QString::fromStdString(debito.toText()));
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa "
                                 "de Crédito."));
        EXPECT_TRUE(campo("ID_TIPO_DESPESA_PEDAGIO").IsNull());
        EXPECT_EQ(detalhe_->focusWidget(), pedagio.Codigo());
    }
    // The credit code is kept together with its description.
    digitaESai("edtDespesaPedagio", QString::fromStdString(credito.toText()));
    EXPECT_FALSE(campo("ID_TIPO_DESPESA_PEDAGIO").IsNull());
    EXPECT_FALSE(campo("DESCRICAO_DESPESA_PEDAGIO").IsNull());
}

// --- passwords -------------------------------------------------------------------------------

TEST_F(PaginaIntegracaoTest, APasswordChangedBySaveNeverReachesTheTraceTheLogOrTheClipboard) {
    // The process id keeps parallel runs apart; the old file is removed so that only this run's
    // SQL is read.
    const std::filesystem::path trace = std::filesystem::temp_directory_path() /
                                        ("korva_senhas_" + std::to_string(::getpid()) + ".sql");
    std::filesystem::remove(trace);
    db::SqlTrace::setFile(trace.string());
    // Its destructor switches tracing off on every way out of the test, including a failed ASSERT.
    struct Desliga {
        ~Desliga() { db::SqlTrace::setFile(""); }
    } desliga;
    PaginaIntegracao& pagina = abre(1);
    IntegracaoRoteirizacao& rot = *pagina.Roteirizacao;
    // Visilog and Safe Trace are switched on so that their password edits are shown and can be
    // typed into.
    escolhe(*rot.cbxLayoutIntegracao, QStringLiteral("Roteirizador Visilog"));
    ligaSafeTrace(*detalhe_);
    const struct {
        framework::DBEdit* edit;
        const char* coluna;
        QString senha;
    } senhas[] = {
        {rot.DBEdit34, "SENHA_WS_VISILOG", QStringLiteral("Visilog#Segredo1")},
        {rot.edtWebServiceSenha, "WEB_SERVICE_SENHA", QStringLiteral("Ravex#Segredo2")},
        {pagina.SafeTrace->edtSenhaSafeTrace, "SENHA_SAFE_TRACE", QStringLiteral("Safe#Segredo3")},
    };
    for (const auto& senha : senhas) {
        EXPECT_EQ(senha.edit->echoMode(), QLineEdit::Password) << senha.coluna;
        MostraPagina(*senha.edit);
        digita(*senha.edit, senha.senha);
        sai(*senha.edit);
        // The clipboard is emptied before copying, so leftover text cannot hide or fake a leak.
        QApplication::clipboard()->clear();
        senha.edit->selectAll();
        senha.edit->copy();
        EXPECT_FALSE(QApplication::clipboard()->text().contains(senha.senha)) << senha.coluna;
        // The edit still holds the real password, which is the value the save must store.
        EXPECT_EQ(senha.edit->text(), senha.senha) << senha.coluna;
    }
    Caixas caixas;
    // The save goes through and closes the screen; any box raised on the way is caught by the
    // Caixas before it.
    detalhe_->B_Grava->click();
    ASSERT_FALSE(detalhe_->isVisible());
    std::ifstream arquivo(trace);
    std::stringstream conteudo;
    conteudo << arquivo.rdbuf();
    const std::string texto = conteudo.str();
    // The trace has to contain the PARAMETROS save. Without it, the absence of the passwords below
    // would prove nothing.
    ASSERT_NE(texto.find("PARAMETROS"), std::string::npos);
    for (const auto& senha : senhas) {
        // Readable in the table, for the ERP's integration routines.
        EXPECT_EQ(gravado(1, senha.coluna).toText(), senha.senha.toStdString());
        EXPECT_EQ(texto.find(senha.senha.toStdString()), std::string::npos) << senha.coluna;
        // Each password column leaves exactly one log row, with its value masked as '***'.
        EXPECT_EQ(escalar(std::string("SELECT COUNT(*) FROM KORVA.PARAMETRO_LOG WHERE "
                                      "NOME_CAMPO = '") +
                          senha.coluna + "' AND VALOR_ATUAL = '***'"),
                  db::Value(1))
            << senha.coluna;
        // No log row may carry a password, either as the current value or as the previous one.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM KORVA.PARAMETRO_LOG WHERE VALOR_ATUAL = '" +
                          senha.senha.toStdString() + "' OR VALOR_ANTERIOR = '" +
                          senha.senha.toStdString() + "'"),
                  db::Value(0));
    }
}

// --- pre-registration ------------------------------------------------------------------------

struct CasoCascata {
    const char* nome;
    const char* tipoCliente;
    const char* atendimento;
    // Expected columns after the service-type exit. A null channel means ID_CANAL_VENDAS must stay
    // null.
    db::Value metragem, funcionarios, niveis, bandejado, canal;
};

void PrintTo(const CasoCascata& caso, std::ostream* os) {
    *os << caso.nome;
}

// The service type decides what is filled: the type's channel for that service, the type's channel
// for any service, or no channel at all.
const CasoCascata kCascatas[] = {
    // Supermarkets through an external seller: the channel of the type for the service.
    {"ChannelOfTheTypeForTheService", "SUP", "1", 3, 3, 3, 1, 1},
    // Butchers by phone: the type's channel for any service.
    {"ChannelOfTheTypeForAnyService", "ACO", "2", 1, 1, 1, 0, 1},
    // Supermarkets by phone: no channel for that service.
    {"NoChannel", "SUP", "2", 1, 1, 1, 0, db::Value{}},
};

class CascataPreCadastroTest : public PaginaIntegracaoTest,
                               public ::testing::WithParamInterface<CasoCascata> {};

TEST_P(CascataPreCadastroTest, TheServiceTypeBringsItsItemsAndTheChannel) {
    const CasoCascata& caso = GetParam();
    abre(1);
    Caixas caixas;
    digitaESai("edtTipoCliente", QString::fromUtf8(caso.tipoCliente));
    digitaESai("edtTipoAtendimento", QString::fromUtf8(caso.atendimento));
    // Both exits must succeed without any box.
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(campo("ID_CLIENTE_METRAGEM").AsVariant().toInt(), caso.metragem.toInt());
    EXPECT_EQ(campo("ID_CLIENTE_FUNCIONARIOS").AsVariant().toInt(), caso.funcionarios.toInt());
    EXPECT_EQ(campo("ID_CLIENTE_NIVEIS").AsVariant().toInt(), caso.niveis.toInt());
    EXPECT_EQ(campo("BANDEJADO").AsVariant().toInt(), caso.bandejado.toInt());
    EXPECT_FALSE(campo("DESCRICAO_CLIENTE_METRAGEM").IsNull());
    EXPECT_FALSE(campo("DESCRICAO_NIVEIS").IsNull());
    // The channel column must be null exactly when the case expects no channel.
    EXPECT_EQ(campo("ID_CANAL_VENDAS").IsNull(), caso.canal.isNull());
    if (!caso.canal.isNull()) {
        EXPECT_EQ(campo("ID_CANAL_VENDAS").AsVariant().toInt(), caso.canal.toInt());
        // Channel 1 shows its description, "Venda Direta", in the read-only edit.
        EXPECT_EQ(controle<framework::DBEdit>("dbtCanalVendas").text(),
                  QStringLiteral("Venda Direta"));
    }
    // Saved as it stands.
    detalhe_->B_Grava->click();
    EXPECT_FALSE(detalhe_->isVisible());
    EXPECT_EQ(gravado(1, "ID_CLIENTE_METRAGEM").toInt(), caso.metragem.toInt());
    EXPECT_EQ(gravado(1, "ID_CANAL_VENDAS").isNull(), caso.canal.isNull());
}

INSTANTIATE_TEST_SUITE_P(Integracao, CascataPreCadastroTest, ::testing::ValuesIn(kCascatas),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoRecusa {
    const char* nome;
    // Up to two edits typed in order before the tested one. A null name skips the row; an empty
    // text clears that edit.
    const char* antes[2][2];  // edits typed first, with their texts
    const char* edit;
    const char* texto;
    const char* mensagem;
    const char* foco;
};

void PrintTo(const CasoRecusa& caso, std::ostream* os) {
    *os << caso.nome;
}

const CasoRecusa kRecusas[] = {
    {"ServiceWithoutCustomerType",
     {{"edtTipoCliente", ""}, {nullptr, nullptr}},
     "edtTipoAtendimento",
     "1",
     "É Necessário informar o Tipo de Cliente!",
     "edtTipoAtendimento"},
    {"ServiceWithoutItems",
     {{"edtTipoCliente", "SUP"}, {nullptr, nullptr}},
     "edtTipoAtendimento",
     "3",
     "Itens do Tipo de Atendimento não Cadastrado!",
     "edtTipoAtendimento"},
    {"MeasurementNotAnItemOfTheService",
     {{"edtTipoCliente", "SUP"}, {"edtTipoAtendimento", "1"}},
     "edtMetragem",
     "1",
     "Metragem Cliente não Cadastrada para este Tipo de Atendimento!",
     "edtMetragem"},
    {"UnknownCustomerType",
     {{nullptr, nullptr}, {nullptr, nullptr}},
     "edtTipoCliente",
     "XYZ",
     "Tipo Cliente não Cadastrado!",
     "edtTipoCliente"},
    {"UnknownSize",
     {{nullptr, nullptr}, {nullptr, nullptr}},
     "edtTamanho",
     "99",
     "Tamanho Cliente não Cadastrado!",
     "edtTamanho"},
};

class RecusaPreCadastroTest : public PaginaIntegracaoTest,
                              public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaPreCadastroTest, ShowsItsMessageAndFocusesTheEditToCorrect) {
    const CasoRecusa& caso = GetParam();
    abre(1);
    // "UnknownCustomerType" types nothing first, while "MeasurementNotAnItemOfTheService" types
    // the customer type and then the service.
    for (const auto& antes : caso.antes) {
        if (antes[0]) digitaESai(antes[0], QString::fromUtf8(antes[1]));
    }
    // Created after the preparatory edits, so only the tested exit's box is counted.
    Caixas caixas;
    digitaESai(caso.edit, QString::fromUtf8(caso.texto));
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
    // Focus must land on the named control; in every case that is the edit just left.
    EXPECT_EQ(detalhe_->focusWidget(), &controle(caso.foco));
}

INSTANTIATE_TEST_SUITE_P(Integracao, RecusaPreCadastroTest, ::testing::ValuesIn(kRecusas),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PaginaIntegracaoTest, TheItemListsWriteTheServiceTypeOnlyAsANumber) {
    abre(1);
    digitaESai("edtTipoCliente", QStringLiteral("SUP"));
    digitaESai("edtTipoAtendimento", QStringLiteral("1"));
    Pesquisa pesquisa{db::Value{}};
    controle<QToolButton>("btnMetragem").click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    // The service id reaches the search SQL as a bare number, "= 1)", and not as a quoted string.
    EXPECT_NE(pesquisa.textos()[0].find("TM.ID_TIPO_ATENDIMENTO = 1)"), std::string::npos);
    // Only the items of service 1 for type SUP are offered, in this order.
    EXPECT_EQ(pesquisa.oferecidos(), (std::vector<std::string>{"2", "3"}));
}

TEST_F(PaginaIntegracaoTest, TheRegistrationTypeListIsTheSessionUsersWithoutHisNameInTheSql) {
    abre(1);
    Pesquisa pesquisa{db::Value{}};
    controle<QToolButton>("btntipocadstro").click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    // No quote character appears in the SQL, so the user's name is not spelled into it as a
    // literal. Only "COM" is offered.
    EXPECT_EQ(pesquisa.textos()[0].find("'"), std::string::npos);
    EXPECT_EQ(pesquisa.oferecidos(), std::vector<std::string>{"COM"});
}

TEST_F(PaginaIntegracaoTest, ACustomerTypeCheckedOnOneRecordIsReadAgainOnAnother) {
    abre(1);
    digitaESai("edtTipoCliente", QStringLiteral("ACO"));
    // The customer-type exit fills the sequential number, 2 for ACO.
    EXPECT_EQ(campo("SEQUENCIAL_TIPO_CLIENTE").AsVariant().toInt(), 2);
    // Another company's record under the same screen.
    lista_->MainTable.Cancel();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    lista_->MainTable.Edit();
    ASSERT_TRUE(campo("SEQUENCIAL_TIPO_CLIENTE").IsNull());
    // Typing the same type again fills the sequential number and the description on this record
    // too.
    digitaESai("edtTipoCliente", QStringLiteral("ACO"));
    EXPECT_EQ(campo("SEQUENCIAL_TIPO_CLIENTE").AsVariant().toInt(), 2);
    EXPECT_EQ(campo("DESCRICAO_TIPO_CLIENTE").AsString(), "Açougue");
}

// --- Safe Trace -----------------------------------------------------------------------------

TEST_F(PaginaIntegracaoTest, SafeTraceCustomersAreIncludedAndExcludedAtOnce) {
    abre(1);
    IntegracaoSafeTrace& safe = ligaSafeTrace(*detalhe_);
    ASSERT_TRUE(safe.ckbRealizaIntegracaoSafeTrace->isChecked());
    // Company 1 starts with one Safe Trace customer.
    ASSERT_EQ(safe.Q_ClientesSafeTrace.RecordCount(), 1);
    {
        // The search answers with customer 2. Customer 1 is already listed and must not be
        // offered.
        Pesquisa pesquisa{db::Value(2)};
        safe.btnIncluirClienteSafeTrace->click();
        EXPECT_EQ(std::find(pesquisa.oferecidos().begin(), pesquisa.oferecidos().end(), "1"),
                  pesquisa.oferecidos().end());
    }
    // The inclusion marks customer 2 in the customer table at once, without saving the record.
    EXPECT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2"),
              db::Value(1));
    EXPECT_EQ(safe.Q_ClientesSafeTrace.RecordCount(), 2);
    // Selects customer 1 so the delete button acts on it.
    ASSERT_TRUE(safe.Q_ClientesSafeTrace.Locate("CODIGO_CLIENTE", db::Value(1)));
    {
        // Declining the question keeps customer 1 marked.
        Caixas nao({QMessageBox::No});
        safe.btnExcluirClienteSafeTrace->click();
        ASSERT_EQ(nao.vistas().size(), 1u);
        EXPECT_EQ(nao.vistas()[0].texto, QStringLiteral("Deseja excluir o Cliente selecionado?"));
    }
    EXPECT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"),
              db::Value(1));
    {
        // Accepting it unmarks customer 1 in the table at once and drops it from the list.
        Caixas sim({QMessageBox::Yes});
        safe.btnExcluirClienteSafeTrace->click();
    }
    EXPECT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"),
              db::Value(0));
    EXPECT_EQ(safe.Q_ClientesSafeTrace.RecordCount(), 1);
    // Switched off: the list empties and the edits turn read-only, keeping their values.
    safe.ckbRealizaIntegracaoSafeTrace->click();
    EXPECT_FALSE(safe.Q_ClientesSafeTrace.Active());
    EXPECT_TRUE(safe.edtSenhaSafeTrace->isReadOnly());
    EXPECT_FALSE(safe.btnIncluirClienteSafeTrace->isEnabled());
    EXPECT_EQ(campo("HOST_SAFE_TRACE").AsString(), "safetrace.example.com.br");
}

TEST_F(PaginaIntegracaoTest, ACustomerChangedDuringASaveJoinsItsTransaction) {
    IntegracaoSafeTrace& safe = *abre(1).SafeTrace;
    db::Connection& conexao = sessao_->DBXConnection;
    // A transaction is open, as it would be during a save.
    conexao.StartTransaction();
    safe.AtualizaClienteSafeTrace(1, db::Value(3));
    // The routine leaves the open transaction running, so it did not commit on its own.
    EXPECT_TRUE(conexao.InTransaction());
    // After the rollback customer 3 is still unmarked, which shows the update ran inside the
    // caller's transaction.
    conexao.Rollback();
    EXPECT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 3"),
              db::Value(0));
}

TEST_F(PaginaIntegracaoTest, TheSafeTraceRuleReadsThePagesList) {
    abre(1);
    IntegracaoSafeTrace& safe = ligaSafeTrace(*detalhe_);
    ASSERT_EQ(safe.Q_ClientesSafeTrace.RecordCount(), 1);
    // The table still lists a customer, the page's list does not.
    safe.Q_ClientesSafeTrace.Close();
    Caixas caixas;
    detalhe_->B_Grava->click();
    ASSERT_FALSE(caixas.vistas().empty());
    EXPECT_TRUE(caixas.vistas()[0].texto.startsWith(
        QStringLiteral("Atenção! O parâmetro Realiza Integração Safe Trace está marcado")));
    EXPECT_TRUE(detalhe_->isVisible());
}

// --- save rules that focus this page's controls ---------------------------------------------

struct CasoFoco {
    const char* nome;
    // Columns written straight into the record before the save.
    std::vector<std::pair<const char*, db::Value>> escritas;
    const char* mensagem;
    const char* foco;
    // Object name of the inner tab that must be current after the refusal.
    const char* subpagina;
};

void PrintTo(const CasoFoco& caso, std::ostream* os) {
    *os << caso.nome;
}

// Each case leaves one column set that the save refuses, and the focus goes to the control for
// that column.
const CasoFoco kFocos[] = {
    {"UnknownRegistrationType",
     {{"CODIGO_TIPO_CADASTRO", db::Value("NAO")}},
     "Tipo Cadastro não encontrado!",
     "DBEdittipocadastro",
     "TabSheetIntegracaoPreCadastro"},
    {"MultiCteWithoutCategories",
     {{"MULTICTE_CATEGORIA", db::Value{}}, {"MULTICTE_COMP_CATEGORIA", db::Value{}}},
     "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os campos "
     "\"Categoria CTe\" e \"Categoria CTe Complementar\".",
     "dbeCategoriaCTe",
     "tabMultiCTe"},
    {"MultiCteWithoutTheComplementaryCategory",
     {{"MULTICTE_COMP_CATEGORIA", db::Value{}}},
     "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os campos "
     "\"Categoria CTe\" e \"Categoria CTe Complementar\".",
     "dbeCategoriaCTeComplementar",
     "tabMultiCTe"},
};

class FocoGravacaoTest : public PaginaIntegracaoTest,
                         public ::testing::WithParamInterface<CasoFoco> {};

TEST_P(FocoGravacaoTest, GravaShowsTheIntegrationPageAndFocusesTheControl) {
    const CasoFoco& caso = GetParam();
    PaginaIntegracao& pagina = abre(1);
    for (const auto& [coluna, valor] : caso.escritas) detalhe_->Escreve(coluna, valor);
    Caixas caixas;
    // The first box must carry the case's message, and the refused save leaves the screen open.
    detalhe_->B_Grava->click();
    ASSERT_FALSE(caixas.vistas().empty());
    EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(caso.mensagem));
    EXPECT_TRUE(detalhe_->isVisible());
    // The outer page control returns to tabRoteirizacao; the inner one returns to the case's
    // sub-page.
    EXPECT_EQ(detalhe_->PageControl1->currentWidget(), detalhe_->tabRoteirizacao);
    EXPECT_EQ(pagina.PageControl8->currentWidget()->objectName(),
              QString::fromUtf8(caso.subpagina));
    EXPECT_EQ(detalhe_->focusWidget(), &controle(caso.foco));
}

INSTANTIATE_TEST_SUITE_P(Integracao, FocoGravacaoTest, ::testing::ValuesIn(kFocos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing

namespace korva::parametros::testing {
namespace {

TEST_F(PaginaIntegracaoTest, TheFolderButtonsStoreTheChosenFolderWhileEditing) {
    IntegracaoRoteirizacao& rot = *abre(1).Roteirizacao;
    escolhe(*rot.cbxLayoutIntegracao, QStringLiteral("Ravex 2.0"));
    std::vector<QString> inicios;
    // Replaces the folder dialog: it records each starting folder and returns a fixed path.
    rot.EscolhedorPasta = [&](const QString& inicio) {
        inicios.push_back(inicio);
        return QStringLiteral("/dados/roteirizador");
    };
    // Each button stores the chosen folder in its column while the record is being edited.
    rot.btnCaminhoArquivoExportacao->click();
    EXPECT_EQ(campo("CAMINHO_GRAVACAO_ARQUIVO_EXP").AsString(), "/dados/roteirizador");
    rot.SpeedButton5->click();
    EXPECT_EQ(campo("CAMINHO_EXPORTACAO_XML").AsString(), "/dados/roteirizador");
    // The routing export button off: the monitoring one does nothing either.
    rot.btnCaminhoArquivoExportacao->setEnabled(false);
    rot.EscolhedorPasta = [&](const QString&) { return QStringLiteral("/outra"); };
    rot.SpeedButton5->click();
    EXPECT_EQ(campo("CAMINHO_EXPORTACAO_XML").AsString(), "/dados/roteirizador");
    ASSERT_EQ(inicios.size(), 2u);
    // The chooser was given a non-empty starting folder.
    EXPECT_FALSE(inicios[0].isEmpty());
}

TEST_F(PaginaIntegracaoTest, UncheckingMultiCteWhileEditingEmptiesItsColumns) {
    IntegracaoMultiCte& multi = *abre(1).MultiCte;
    MostraPagina(*multi.ckbAtivarIntegracaoMultiCTe);
    // Multi CTe starts ticked on company 1, so the click unticks it.
    ASSERT_TRUE(multi.ckbAtivarIntegracaoMultiCTe->isChecked());
    multi.ckbAtivarIntegracaoMultiCTe->click();
    // Unticking nulls all eight columns, disables the filial edit and disables the category
    // button.
    for (const char* coluna :
         {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "MULTICTE_CATEGORIA",
          "MULTICTE_COMP_CATEGORIA", "MULTICTE_CONTA_CONTABIL", "MULTICTE_OBJETO_CUSTO",
          "DESCR_CATEGORIA_CTE", "DESC_INTEGRACAO_API_MULTI_CTE"}) {
        EXPECT_TRUE(campo(coluna).IsNull()) << coluna;
    }
    EXPECT_FALSE(multi.edtCodigoFilialIntegracaoMultiCTe->isEnabled());
    EXPECT_FALSE(controle("btnCategoriaCTe").isEnabled());
}

TEST_F(PaginaIntegracaoTest, AnUnknownMultiCteApiKeepsItsCodeAndTheSaveRefusesIt) {
    abre(1);
    {
        Caixas caixas;
        // The unknown API 99 raises one warning but keeps its code in the record.
        digitaESai("edtAPIIntegracaoMultiCTe", QStringLiteral("99"));
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("ATENÇÃO! API Integração não localizad. Por favor verifique."));
    }
    EXPECT_EQ(campo("ID_INTEGRACAO_API_MULTI_CTE").AsVariant().toInt(), 99);
    Caixas caixas;
    // The save refuses the same code. The last box holds that refusal, and the screen stays open.
    detalhe_->B_Grava->click();
    ASSERT_FALSE(caixas.vistas().empty());
    EXPECT_EQ(caixas.vistas().back().texto,
              QStringLiteral("API Integração Multi CTe não localizada. Por favor verifique."));
    EXPECT_TRUE(detalhe_->isVisible());
}

}  // namespace
}  // namespace korva::parametros::testing
