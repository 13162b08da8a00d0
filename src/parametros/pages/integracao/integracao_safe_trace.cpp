/*
 * Builds the Safe Trace page of the integration settings from declarative control tables bound to
 * the detail record's data source. The page has an on/off box, web-service credentials, a
 * failure-notification recipient with an auto-text coded field, and a grid of customers flagged
 * for the integration with include and exclude buttons. Toggling the box makes the edits editable
 * or read-only, enables or disables the buttons, and opens or closes the customer query. Including
 * and excluding rewrite the customer's flag inside a transaction and then reopen the query, so the
 * grid always reflects the stored flags.
 */
#include "parametros/pages/integracao/integracao_safe_trace.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/controls/cor_fundo.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"
#include "parametros/patterns/transacao.h"

namespace korva::parametros {

namespace {

// Customers whose flag is 1. This is the grid's query text, opened only through HabilitaSafeTrace
// or reabreLista.
constexpr const char* kSqlClientes =
    "SELECT /*PRG#4512*/ cl.codigo_cliente, cl.cgc, cl.razao_social FROM korva_fin.cliente cl "
    "WHERE cl.ativo_safe_trace = 1 ORDER BY cl.razao_social ASC";
// Customers whose flag is 0, the candidates offered by Incluir. Its quoted aliases become the
// search window's headings.
constexpr const char* kTextoClientesForaDaIntegracao =
    "SELECT /*PRG#4512*/ cl.codigo_cliente \"Código\", cl.cgc \"CNPJ\", cl.razao_social "
    "\"Razão Social\" FROM korva_fin.cliente cl WHERE cl.ativo_safe_trace = 0 ORDER BY "
    "cl.razao_social ASC";
// Both parameters are filled by AtualizaClienteSafeTrace. The flag written is 1 to include and 0
// to exclude.
constexpr const char* kSqlAtualizaCliente =
    "UPDATE /*PRG#4512*/ KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE WHERE "
    "CODIGO_CLIENTE = :CODIGO_CLIENTE";

const CaixaMarcar kIntegra{"INTEGRA_SAFE_TRACE", "ckbRealizaIntegracaoSafeTrace",
                           "Realiza Integração Safe Trace"};
// Entries with a width keep that width, aligned left. Entries without one stretch across the
// grid's stretching column 1.
const EditTexto kWebService[] = {
    {"USUARIO_SAFE_TRACE", "edtUsuarioSafeTrace", "Usuário", 220},
    {"SENHA_SAFE_TRACE", "edtSenhaSafeTrace", "Senha", 220},
    {"HOST_SAFE_TRACE", "edtHostSafeTrace", "Host"},
    {"URL_SAFE_TRACE", "edtUrlSafeTrace", "URL"},
};
const EditTexto kDestinatario{"DESTINATARIO_SAFE_TRACE", "edtDestinatarioSafeTrace",
                              "Destinatário"};

// The lookup source and the search text filter on the same process id, so a code picked in the
// search also resolves through the source. With the custom output, leaving the code runs
// edtAutoTextoSafeTraceExit.
const CampoCodificado kAutoTexto{
    .coluna = "ID_AUTO_TEXTO_SAFE_TRACE",
    .edit = "edtAutoTextoSafeTrace",
    .botao = "btnAutoTextoSafeTrace",
    .colunaDescricao = "DESC_AUTO_TEXTO_SAFE_TRACE",
    .fonte = {"KORVA.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = 7"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\", "
        "ATXT.ASSUNTO \"Assunto\" FROM KORVA.AUTO_TEXTO ATXT WHERE "
        "ATXT.ID_PROCESSO_NOTIFICACAO = 7 ORDER BY ATXT.ID_AUTO_TEXTO ASC",
    .saida = SaidaCodigo::Personalizada,
    .comparacao = 2,
    .f3SoHabilitado = true};

// When ligado is true, the edit becomes editable with the window background; when false, it
// becomes read-only with the button-face background. Widgets that are not DBEdits are left
// untouched.
void somenteLeitura(QWidget& widget, bool ligado) {
    if (auto* edit = qobject_cast<framework::DBEdit*>(&widget)) {
        edit->setReadOnly(!ligado);
        edit->setCorFundo(ligado ? framework::CorFundo::Janela : framework::CorFundo::FaceBotao);
    }
}

}  // namespace

IntegracaoSafeTrace::IntegracaoSafeTrace(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha),
      Q_ClientesSafeTrace(registro.Registro().GetConnection()),
      DS_ClientesSafeTrace(&Q_ClientesSafeTrace),
      registro_(registro) {
    setObjectName(QStringLiteral("IntegracaoSafeTrace"));
    Q_ClientesSafeTrace.SetName("Q_ClientesSafeTrace");
    // The query is not opened here; it is opened only when the box is toggled on.
    Q_ClientesSafeTrace.SetSQLText(kSqlClientes);
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);
    ckbRealizaIntegracaoSafeTrace = CriaCaixaMarcar(kIntegra, fonte, &folha);
    coluna->addWidget(ckbRealizaIntegracaoSafeTrace);

    auto* servico = new QGroupBox(QStringLiteral("Web Service"), &folha);
    servico->setObjectName(QStringLiteral("gbxWebServiceSafeTrace"));
    auto* grade = new QGridLayout(servico);
    grade->setColumnStretch(1, 1);
    int linha = 0;
    int indice = 0;
    // indice counts the edits stored in edits_: four from this loop, then the recipient makes
    // five. HabilitaSafeTrace walks every stored slot.
    for (const EditTexto& item : kWebService) {
        framework::DBEdit* edit = CriaEditTexto(item, fonte, servico);
        if (std::string_view(item.coluna) == "SENHA_SAFE_TRACE") {
            edtSenhaSafeTrace = edit;
            // A password: shown as "*", never copied or dragged out of its edit.
            edit->setEchoMode(QLineEdit::Password);
            edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                      Qt::ImhSensitiveData);
            edit->setContextMenuPolicy(Qt::NoContextMenu);
        }
        edits_[indice++] = edit;
        auto* rotulo = CriaRotulo(item.legenda, servico);
        rotulo->setBuddy(edit);
        grade->addWidget(rotulo, linha, 0);
        // Here user and password (width 220) stay left-aligned at their width, while host and URL
        // fill column 1.
        grade->addWidget(edit, linha++, 1, item.largura ? Qt::AlignLeft : Qt::Alignment());
    }
    coluna->addWidget(servico);

    auto* notificacao =
        new QGroupBox(QStringLiteral("Notificação em caso de falha de envio/estrutura"), &folha);
    notificacao->setObjectName(QStringLiteral("gbxNotificacaoSafeTrace"));
    auto* gradeNotificacao = new QGridLayout(notificacao);
    // Column 3 takes the extra width; the recipient spans columns 1 to 3, and the auto-text field
    // goes in row 1 below it.
    gradeNotificacao->setColumnStretch(3, 1);
    framework::DBEdit* destinatario = CriaEditTexto(kDestinatario, fonte, notificacao);
    edits_[indice++] = destinatario;
    auto* rotuloDestinatario = CriaRotulo(kDestinatario.legenda, notificacao);
    rotuloDestinatario->setBuddy(destinatario);
    gradeNotificacao->addWidget(rotuloDestinatario, 0, 0);
    gradeNotificacao->addWidget(destinatario, 0, 1, 1, 3);
    AutoTexto = new CampoCodificadoLigado(kAutoTexto, registro, notificacao);
    AutoTexto->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        edtAutoTextoSafeTraceExit(c);
    };
    PoeCampoCodificado(*gradeNotificacao, 1, "Auto Texto", *AutoTexto);
    coluna->addWidget(notificacao);

    auto* clientes = new QGroupBox(QStringLiteral("Clientes Ativos na Integração"), &folha);
    clientes->setObjectName(QStringLiteral("gbxClientesSafeTrace"));
    auto* linhaClientes = new QHBoxLayout(clientes);
    grdClientesSafeTrace = new framework::DBGrid(clientes);
    grdClientesSafeTrace->setObjectName(QStringLiteral("grdClientesSafeTrace"));
    grdClientesSafeTrace->SetDataSource(&DS_ClientesSafeTrace);
    grdClientesSafeTrace->SetReadOnly(true);
    grdClientesSafeTrace->horizontalHeader()->setStretchLastSection(true);
    linhaClientes->addWidget(grdClientesSafeTrace, 1);
    auto* botoes = new QVBoxLayout;
    btnIncluirClienteSafeTrace = CriaBotaoAcao("btnIncluirClienteSafeTrace", "Incluir", clientes,
                                               "Incluir Clientes Integração Safe Trace");
    btnExcluirClienteSafeTrace = CriaBotaoAcao("btnExcluirClienteSafeTrace", "Excluir", clientes,
                                               "Excluir Cliente Integração Safe Trace");
    botoes->addWidget(btnIncluirClienteSafeTrace);
    botoes->addWidget(btnExcluirClienteSafeTrace);
    botoes->addStretch();
    linhaClientes->addLayout(botoes);
    // Stretch 1 gives the customer group all the vertical space left over.
    coluna->addWidget(clientes, 1);

    // This runs on every open, and reabreLista reopens the query after each change, so the
    // headings are reapplied each time.
    Q_ClientesSafeTrace.AfterOpen = [](db::Query& q) {
        q.FieldByName("CODIGO_CLIENTE").SetDisplayLabel("Código");
        q.FieldByName("CGC").SetDisplayLabel("CNPJ");
        q.FieldByName("RAZAO_SOCIAL").SetDisplayLabel("Razão Social");
    };
    LigaClique(*btnIncluirClienteSafeTrace, *this, [this] { btnIncluirClienteSafeTraceClick(); });
    LigaClique(*btnExcluirClienteSafeTrace, *this, [this] { btnExcluirClienteSafeTraceClick(); });
    // The user's click and any other change of the column (another record, a rule) alike: the
    // list the save rule reads always follows the box.
    connect(ckbRealizaIntegracaoSafeTrace, &QCheckBox::toggled, this, [this](bool ligado) {
        framework::RunHandler([this, ligado] { HabilitaSafeTrace(ligado); });
    });
}

// Closing before opening forces the SQL to run again, so flag changes made by
// AtualizaClienteSafeTrace show up.
void IntegracaoSafeTrace::reabreLista() {
    Q_ClientesSafeTrace.Close();
    Q_ClientesSafeTrace.Open();
}

// Switching off closes the query, which empties the grid. Excluir's active check then stops any
// update.
void IntegracaoSafeTrace::HabilitaSafeTrace(bool ligado) {
    for (QWidget* edit : edits_) somenteLeitura(*edit, ligado);
    somenteLeitura(*AutoTexto->Codigo(), ligado);
    AutoTexto->Botao()->setEnabled(ligado);
    btnIncluirClienteSafeTrace->setEnabled(ligado);
    btnExcluirClienteSafeTrace->setEnabled(ligado);
    if (ligado) {
        reabreLista();
    } else {
        Q_ClientesSafeTrace.Close();
    }
}

void IntegracaoSafeTrace::btnIncluirClienteSafeTraceClick() {
    // The click is ignored while the integration is off.
    if (!btnIncluirClienteSafeTrace->isEnabled()) return;
    const db::Value cliente =
        registro_.Pesquisa().Open(kTextoClientesForaDaIntegracao, 1, 3, 2, framework::pgWordSearch);
    // A null result from the search ends the action without writing anything.
    if (cliente.isNull()) return;
    AtualizaClienteSafeTrace(1, cliente);
}

void IntegracaoSafeTrace::btnExcluirClienteSafeTraceClick() {
    if (!btnExcluirClienteSafeTrace->isEnabled()) return;
    if (framework::Confirma(QStringLiteral("Deseja excluir o Cliente selecionado?")) !=
        QMessageBox::Yes) {
        return;
    }
    // This is checked after the confirmation. With the list closed or empty there is no current
    // row, so nothing is written.
    if (!Q_ClientesSafeTrace.Active() || Q_ClientesSafeTrace.IsEmpty()) return;
    // Writes flag 0 for the grid's current row; that customer then leaves the list on reopen and
    // can be offered again by Incluir.
    AtualizaClienteSafeTrace(0, Q_ClientesSafeTrace.FieldByName("CODIGO_CLIENTE").AsVariant());
}

// The update runs inside NaTransacao, and the list is reopened only after the transaction body
// returns. If the user lacks the right to alter, Abort stops the action before anything is
// written.
void IntegracaoSafeTrace::AtualizaClienteSafeTrace(int ativo, const db::Value& cliente) {
    // Customer master data: written only with the right to alter.
    if (!registro_.PodeAlterar()) db::Abort();
    db::Connection& conexao = *registro_.Registro().GetConnection();
    NaTransacao(conexao, [&] {
        db::Query atualiza(&conexao);
        atualiza.SetSQLText(kSqlAtualizaCliente);
        atualiza.ParamByName("ATIVO_SAFE_TRACE").SetValue(db::Value(ativo));
        // The code is written as an int. For example, a value of 1234 from the search or the grid
        // row becomes the CODIGO_CLIENTE parameter 1234.
        atualiza.ParamByName("CODIGO_CLIENTE").SetValue(db::Value(cliente.toInt()));
        atualiza.ExecSQL();
    });
    reabreLista();
}

// For example, an id of 0 or null clears the description and skips the lookup. Any other id is
// looked up through the field's source; a found name is written as the description.
void IntegracaoSafeTrace::edtAutoTextoSafeTraceExit(CampoCodificadoLigado& campo) {
    const db::Field& id = registro_.Registro().FieldByName("ID_AUTO_TEXTO_SAFE_TRACE");
    if (id.IsNull() || id.AsFloat() == 0) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    const auto nome = campo.Procura("NOME");
    // When the lookup finds nothing, the description is cleared and a warning is shown. Abort then
    // stops the exit, so an unknown code is not accepted silently.
    if (!nome) {
        campo.EscreveDescricao(std::nullopt);
        framework::MensagemAviso(
            QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        // Focus is moved back to the code edit only when it can take focus: enabled and visible.
        if (campo.Codigo()->isEnabled() && campo.Codigo()->isVisible()) {
            campo.Codigo()->setFocus(Qt::OtherFocusReason);
        }
        db::Abort();
    }
    campo.EscreveDescricao(nome);
}

}  // namespace korva::parametros
