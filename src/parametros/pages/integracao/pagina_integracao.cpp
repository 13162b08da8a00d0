/*
 * Builds the integration page as a tab widget of six sub-pages inside the given sheet. Every sheet
 * is created first, because each helper class (routing and monitoring, Safe Trace,
 * pre-registration, Multi CTe) takes the sheet it fills by reference. JCOM is the exception: it is
 * built here from declarative check-box and radio descriptions bound to the record's data source.
 * The page joins the detail screen's show through numbered steps that open the helpers' lists and
 * set their enabled state. Of the page's parts, only Multi CTe adds save steps.
 */
#include "parametros/pages/integracao/pagina_integracao.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_radio_group.h"
#include "framework/handler_guard.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/pages/integracao/integracao_multi_cte.h"
#include "parametros/pages/integracao/integracao_pre_cadastro.h"
#include "parametros/pages/integracao/integracao_roteirizacao.h"
#include "parametros/pages/integracao/integracao_safe_trace.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

const CaixaMarcar kAtualizaStatus{"ATUALIZA_STATUS_PEDIDO_JCOM", "chkAtualizaStatusPedidoJcom",
                                  "Atualiza Status no Faturamento, Cancelamento e Aprovação dos "
                                  "Pedidos"};
const CaixaMarcar kAgrupaPedidos{"AGRUPA_PEDIDOS", "chkAgrupaPedidos",
                                 "Agrupa Pedido de Mesmo Cliente e Data de Entrega"};
// The two choices store "E" or "P" in INTEGRACAO_CLIENTE_JCOM.
const GrupoRadio kIntegracaoCliente{
    "INTEGRACAO_CLIENTE_JCOM",
    "rdgIntegracaoClienteJcom",
    "Integração Cliente",
    1,
    {{"Integrar direto na Entidade", "E"}, {"Gerar Pré-Cadastro de Cliente", "P"}}};

}  // namespace

// The page is a QObject child of the sheet, so it is destroyed with it.
PaginaIntegracao::PaginaIntegracao(QWidget& folha, RegistroDetalhe& registro,
                                   const int& planoContasUnificado, bool& validaObjetoCusto)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("PaginaIntegracao"));
    auto* coluna = new QVBoxLayout(&folha);
    PageControl8 = new QTabWidget(&folha);
    PageControl8->setObjectName(QStringLiteral("PageControl8"));
    PageControl8->setUsesScrollButtons(true);
    PageControl8->setElideMode(Qt::ElideNone);
    PageControl8->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    coluna->addWidget(PageControl8, 1);

    // addTab appends, so the order of these calls is the tab order of PageControl8.
    tabSistemaRoteirizacao = criaSubpagina("tabSistemaRoteirizacao", "Sistema de Roteirização");
    tabSistemaMonitoramento = criaSubpagina("tabSistemaMonitoramento", "Sistema Monitoramento");
    tabSafeTrace = criaSubpagina("tabSafeTrace", "Safe Trace - Garantia Procedência");
    tabJCOM = criaSubpagina("tabJCOM", "JCOM");
    TabSheetIntegracaoPreCadastro =
        criaSubpagina("TabSheetIntegracaoPreCadastro", "Integração Pré Cadastro Cliente");
    tabMultiCTe = criaSubpagina("tabMultiCTe", "Multi CTe");

    // One helper fills both the routing and the monitoring sheets, which is why both exist before
    // it.
    Roteirizacao =
        new IntegracaoRoteirizacao(*tabSistemaRoteirizacao, *tabSistemaMonitoramento, registro);
    SafeTrace = new IntegracaoSafeTrace(*tabSafeTrace, registro);
    criaJcom();
    PreCadastro = new IntegracaoPreCadastro(*TabSheetIntegracaoPreCadastro, registro);
    MultiCte =
        new IntegracaoMultiCte(*tabMultiCTe, registro, planoContasUnificado, validaObjetoCusto);

    // Showing the monitoring sub-page runs the layout rule.
    connect(PageControl8, &QTabWidget::currentChanged, this, [this](int index) {
        // An index of -1 (no current tab) gives a null widget and also returns here.
        if (PageControl8->widget(index) != tabSistemaMonitoramento) return;
        framework::RunHandler([this] { Roteirizacao->cbxLayoutIntegracaoCloseUp(); });
    });
}

// Creates an empty sheet owned by PageControl8 and appends it as the last tab; the caller fills
// it.
QWidget* PaginaIntegracao::criaSubpagina(const char* nome, const char* legenda) {
    auto* folha = new QWidget(PageControl8);
    folha->setObjectName(TextoUtf8(nome));
    PageControl8->addTab(folha, TextoUtf8(legenda));
    return folha;
}

void PaginaIntegracao::criaJcom() {
    // Every JCOM control edits a column of the record through the record's data source; the final
    // stretch keeps them packed at the top of the sheet.
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(tabJCOM);
    coluna->addWidget(CriaCaixaMarcar(kAtualizaStatus, fonte, tabJCOM));
    coluna->addWidget(CriaCaixaMarcar(kAgrupaPedidos, fonte, tabJCOM));
    coluna->addWidget(CriaGrupoRadio(kIntegracaoCliente, fonte, tabJCOM));
    coluna->addStretch();
}

// SafeTrace is created in the constructor, so the reference is valid for the page's whole life.
const db::Query& PaginaIntegracao::ClientesSafeTrace() const {
    return SafeTrace->Q_ClientesSafeTrace;
}

// The numbers place these steps among the detail screen's own show steps; for example, step 11
// here runs with the shell's step 11 (the company list), after it.
void PaginaIntegracao::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(2, "Integração: funcionário do usuário (Q_PermissaoUsuario)",
                    [this] { PreCadastro->AbrePermissaoUsuario(); });
    passos.Adiciona(11, "Integração: lista de layouts de integração (Q_LayoutIntegracao)",
                    [this] { Roteirizacao->AbreListaLayouts(); });
    passos.Adiciona(25, "Integração: layout de integração",
                    [this] { Roteirizacao->cbxLayoutIntegracaoCloseUp(); });
    passos.Adiciona(27, "Integração: listas de monitoramento",
                    [this] { Roteirizacao->AbreListasMonitoramento(); });
    passos.Adiciona(30, "Integração: Safe Trace", [this] {
        // A null INTEGRA_SAFE_TRACE counts as off, and only the exact value 1 turns the sub-page
        // on; 0 or 2 both leave it off.
        const db::Field& integra = registro_.Registro().FieldByName("INTEGRA_SAFE_TRACE");
        SafeTrace->HabilitaSafeTrace(!integra.IsNull() && integra.AsFloat() == 1);
    });
    passos.Adiciona(41, "Integração: Multi CTe", [this] {
        // The Multi CTe state is read from the check box rather than from the record's column.
        MultiCte->HabilitaMultiCTe(MultiCte->ckbAtivarIntegracaoMultiCTe->isChecked());
    });
}

// No other sub-page of this page adds save steps.
void PaginaIntegracao::ContribuiGravacao(SequenciaPassos& passos) {
    MultiCte->ContribuiGravacao(passos);
}

}  // namespace korva::parametros
