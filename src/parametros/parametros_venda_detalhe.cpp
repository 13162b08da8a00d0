/*
 * The detail screen for one company's sales parameters, editing the list's MainTable through the
 * list's data source. Its twelve pages are declared in kPaginas; every sheet is created up front,
 * but a page's controls are built only on first display, or when a save check, a sub-dialog or a
 * close guard needs them. Show and save run as numbered step sequences, rebuilt whenever a page is
 * built: the shell's declared steps plus the contributions of the built pages. Sub-dialogs are
 * created on first request, kept in SubDialogos and released with the screen. Closing runs the
 * guards, then the base close, then settles the list's observation query and passes the user's
 * answer to the pages.
 */
#include "parametros/parametros_venda_detalhe.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_memo.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/detail/inconsistencia_numero_tabela.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"
#include "parametros/pages/comercial_logistica/pagina_certificado_inspecao.h"
#include "parametros/pages/comercial_logistica/pagina_estoque.h"
#include "parametros/pages/comercial_logistica/pagina_expedicao.h"
#include "parametros/pages/comercial_logistica/pagina_parametros_gerais.h"
#include "parametros/pages/comercial_logistica/pagina_pedido.h"
#include "parametros/pages/comercial_logistica/pagina_recepcao_produtos.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_certificado_inspecao.h"
#include "parametros/pages/credito_icms_devolucao/pagina_analise_credito.h"
#include "parametros/pages/credito_icms_devolucao/pagina_credito_cobranca.h"
#include "parametros/pages/credito_icms_devolucao/pagina_devolucao.h"
#include "parametros/pages/credito_icms_devolucao/pagina_icms.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_participa_credito_cobranca.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_acumulo.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_exposicao.h"
#include "parametros/pages/faturamento_frete/faturamento_danfe.h"
#include "parametros/pages/faturamento_frete/faturamento_fundeinfra.h"
#include "parametros/pages/faturamento_frete/pagina_faturamento.h"
#include "parametros/pages/faturamento_frete/pagina_frete.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_fornecedor_uf.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_historico_dados_adicionais.h"
#include "parametros/pages/integracao/pagina_integracao.h"
#include "parametros/parametros_venda.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/pesquisa_modulo.h"
#include "parametros/validacao/blocos.h"
#include "parametros/validacao/verificacao.h"

namespace korva::parametros {

namespace {

using Tela = TF_ParametrosVendaDetalhe;

// RAZAO_SOCIAL is rebuilt as the code in parentheses followed by the name, and the chooser shows
// it; NOME keeps the bare name for NomeEmpresaListada. Only companies the permission function
// accepts are listed.
constexpr const char* kSqlEmpresa =
    "select /*PRG#4512*/ codigo_empresa, razao_social nome, "
    "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social from korva_fis.empresa "
    "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social";

// Both parameters are bound in lePermiteCamara, from the terminal's station and the record's
// company.
constexpr const char* kSqlPermiteCamara =
    "SELECT P.PERMITE_ENDERECAR_CAMARA FROM KORVA_PCP.PARAMETRO_BALANCA P WHERE P.ESTACAO = "
    ":P_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Whether a column holds something other than off (null, 0, "N").
bool ligada(const db::Query& registro, const char* coluna) {
    // A null column is off, and so are "0" and "N". Any other text counts as on, so "S" or "1"
    // give true.
    const db::Field& campo = registro.FieldByName(coluna);
    if (campo.IsNull()) return false;
    const std::string texto = campo.AsString();
    return texto != "0" && texto != "N";
}

// The client label is printed per product or per user and no layout is chosen: the close and
// the save are refused on the expedition page.
bool semLayoutEtiquetaCliente(const db::Query& registro) {
    // An inactive record never blocks.
    return registro.Active() &&
           registro.FieldByName("IMPRIME_ETQ_CLIENTE_EXPEDICAO").AsString() != "N" &&
           registro.FieldByName("LAYOUT_ETQ_CLIENTE_EXPEDICAO").IsNull();
}

// The pages of PageControl1 in tab order; a page puts its controls on its sheet when it is
// built. `gravacaoVerifica`: the page's save checks read the record and have something to
// check in it (null: its save steps only post the page's own edits).
struct Pagina {
    // Member pointer to where the screen stores this page's sheet.
    QWidget* Tela::*folha;
    const char* objectName;
    const char* caption;
    // Creates the page's controls on the given sheet; called at most once per screen.
    void (*constroi)(Tela& tela, QWidget& folha);
    bool (*gravacaoVerifica)(const db::Query& registro) = nullptr;
};

// The array index is also the index into construidas_, and the order is the tab order.
constexpr Pagina kPaginas[] = {
    {&Tela::TabSheet2, "TabSheet2", "Parâmetros Gerais",
     [](Tela& tela, QWidget& folha) {
         tela.paginaParametrosGerais = new PaginaParametrosGerais(folha, tela);
     }},
    {&Tela::tabEstoqueCentralizado, "tabEstoqueCentralizado", "Estoque",
     [](Tela& tela, QWidget& folha) { tela.paginaEstoque = new PaginaEstoque(folha, tela); }},
    {&Tela::TabSheet7, "TabSheet7", "Pedido",
     [](Tela& tela, QWidget& folha) {
         tela.paginaPedido = new PaginaPedido(folha, tela);
         // Every rule in AoMudarPagina runs on every page change, so this one filters for its own
         // sheet.
         tela.AoMudarPagina.push_back([&tela](QWidget* pagina) {
             if (pagina == tela.TabSheet7) tela.paginaPedido->PaginaExibida();
         });
     }},
    {&Tela::TabSheet5, "TabSheet5", "Faturamento",
     [](Tela& tela, QWidget& folha) {
         // The first callback reads permite_enderecar_camara when called, so it sees the value
         // step 34 loaded. The second opens the history dialog, which SubDialogo creates once and
         // reuses.
         tela.paginaFaturamento = new PaginaFaturamento(
             folha, tela, [&tela] { return tela.permite_enderecar_camara; },
             [&tela] {
                 auto* historico = qobject_cast<TF_ParametrosVendaDetalheHistoricoDadosAdicionais*>(
                     tela.SubDialogo(
                         QStringLiteral("TF_ParametrosVendaDetalheHistoricoDadosAdicionais")));
                 // Null when the dialog cannot be found or has another type; then nothing opens.
                 if (!historico) return;
                 historico->AbreHistorico(tela.CodigoEmpresaTexto());
                 historico->exec();
             });
         tela.AoMudarPagina.push_back([&tela](QWidget* pagina) {
             // The page is told on every change whether it is now current, true or false.
             tela.paginaFaturamento->PaginaPrincipalMudou(pagina == tela.TabSheet5);
         });
         // TextoDadosAdicionaisDanfe reads the memo through this, and the list's after-post hook
         // uses that text.
         tela.DanfeMemoText = [&tela] {
             return tela.paginaFaturamento->Danfe->mmDados->toPlainText().toStdString();
         };
         // Fundeinfra is built onto a sub-sheet of the billing page, so it must come after
         // paginaFaturamento.
         tela.faturamentoFundeinfra = new FaturamentoFundeinfra(
             *tela.paginaFaturamento->tbsFundeinfra, tela, tela.plano_contas_unificado,
             tela.vValidaObjetoCustoDaContaContabil);
         tela.paginaFaturamento->AoMudarSubpagina.push_back([&tela](QWidget* subpagina) {
             if (subpagina == tela.paginaFaturamento->tbsFundeinfra) {
                 tela.faturamentoFundeinfra->tbsFundeinfraShow();
             }
         });
     },
     [](const db::Query& registro) { return ligada(registro, "GERAR_CONTRIBUICAO_FUNDEINFRA"); }},
    {&Tela::TabSheet6, "TabSheet6", "Frete",
     [](Tela& tela, QWidget& folha) {
         tela.paginaFrete = new PaginaFrete(folha, tela, tela.plano_contas_unificado);
     }},
    {&Tela::TabSheetExp, "TabSheetExp", "Expedição",
     [](Tela& tela, QWidget& folha) {
         tela.paginaExpedicao = new PaginaExpedicao(folha, tela);
         tela.AoMudarPagina.push_back([&tela](QWidget* pagina) {
             if (pagina == tela.TabSheetExp) tela.paginaExpedicao->AoMostrarPagina();
         });
     },
     [](const db::Query& registro) {
         // The page is built for the save when the client label lacks a layout, or when the
         // separation area is on without a separation chamber.
         return semLayoutEtiquetaCliente(registro) ||
                (ligada(registro, "UTILIZA_AREA_SEPARACAO") &&
                 registro.FieldByName("ID_CAMARA_SEPARACAO").IsNull());
     }},
    {&Tela::TabSheet15, "TabSheet15", "Recepção de Produtos",
     [](Tela& tela, QWidget& folha) {
         // This page works on the list's observation query and data source, not on its own.
         tela.paginaRecepcaoProdutos =
             new PaginaRecepcaoProdutos(folha, tela, tela.Lista().Q_ObservacaoBloqueioDevolucao,
                                        tela.Lista().DS_ObservacaoBloqueioDevolucao);
     }},
    {&Tela::TabSheet8, "TabSheet8", "ICMS",
     [](Tela& tela, QWidget& folha) {
         tela.paginaIcms =
             new PaginaIcms(folha, tela, tela.contasIcms, tela.plano_contas_unificado, [&tela] {
                 if (QDialog* dialogo =
                         tela.SubDialogo(QStringLiteral("TF_ParametrosVendaDetalheFornecedorUF"))) {
                     dialogo->exec();
                 }
             });
     }},
    {&Tela::TabSheet9, "TabSheet9", "Crédito e Cobrança",
     [](Tela& tela, QWidget& folha) {
         // These lambdas read NO_Update when called, not when the page is built.
         tela.paginaCreditoCobranca =
             new PaginaCreditoCobranca(folha, tela, [&tela] { return !tela.NO_Update; });
         PaginaCreditoCobranca& credito = *tela.paginaCreditoCobranca;
         tela.paginaAnaliseCredito = new PaginaAnaliseCredito(
             *credito.tsAnaliseCredito, tela, [&tela] { return !tela.NO_Update; },
             [&tela] { return !tela.NO_Delete; });
         credito.AnaliseCreditoAtivada = [&tela] { tela.paginaAnaliseCredito->SubpaginaAtivada(); };
         // Every answer reaches the credit analysis as two flags: No gives (true, false), Yes
         // gives (false, true), and any other answer gives both false.
         tela.AoFechar.push_back([&tela](QMessageBox::StandardButton resposta) {
             tela.paginaAnaliseCredito->AoFecharTela(resposta == QMessageBox::No,
                                                     resposta == QMessageBox::Yes);
         });
         // The computations and the participating companies open their own dialogs.
         credito.AbreReprocessarMaiorAcumulo = [&tela] {
             TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::ExibeModal(
                 *tela.Registro().GetConnection(), tela.Pesquisa(), !tela.NO_Update, &tela);
         };
         credito.AbreReprocessarMaiorExposicao = [&tela] {
             TF_ParametrosVendaDetalheReprocessarMaiorExposicao::ExibeModal(
                 *tela.Registro().GetConnection(), tela.Pesquisa(), !tela.NO_Update, &tela);
         };
         credito.AbreParticipaCreditoCobranca = [&tela] {
             TF_ParametrosVendaDetalheParticipaCreditoCobranca::ExibeModal(
                 *tela.Registro().GetConnection(), !tela.NO_Update, &tela);
         };
     },
     [](const db::Query& registro) { return ligada(registro, "PROCESSA_MAIOR_ACUMULO"); }},
    {&Tela::TabSheet10, "TabSheet10", "Certificado Inspeção Sanitária",
     [](Tela& tela, QWidget& folha) {
         tela.paginaCertificadoInspecao = new PaginaCertificadoInspecao(folha, tela);
         // The certificate dialog is created together with its page. SubDialogo calls
         // ConstroiPagina(TabSheet10) again first, but construidas_ is already true for it, so
         // that call returns at once.
         tela.SubDialogo(QStringLiteral("TF_ParametrosVendaDetalheCertificadoInspecao"));
     }},
    {&Tela::TabSheet24, "TabSheet24", "Devolução Nota de Saída",
     [](Tela& tela, QWidget& folha) { tela.paginaDevolucao = new PaginaDevolucao(folha, tela); }},
    {&Tela::tabRoteirizacao, "tabRoteirizacao", "Integração",
     [](Tela& tela, QWidget& folha) {
         // The Multi CTe part of this page reads the screen's chart-of-accounts and cost-object
         // state.
         tela.paginaIntegracao = new PaginaIntegracao(folha, tela, tela.plano_contas_unificado,
                                                      tela.vValidaObjetoCustoDaContaContabil);
     },
     [](const db::Query& registro) { return ligada(registro, "ATIVAR_INTEGRACAO_MULTI_CTE"); }},
};

// The sub-dialogs the screen creates with itself and releases with itself. The pages that
// bring them (the sanitary certificate, the additional-data history, the suppliers per state)
// add their factories here.
struct SubDialogoDeclarado {
    const char* objectName;
    QDialog* (*cria)(Tela& tela);
    QWidget* Tela::*folha = nullptr;  // the page it belongs to, built with it
};
// SubDialogo looks dialogs up by objectName here; a declared folha builds that page before the
// dialog is created.
const std::vector<SubDialogoDeclarado> kSubDialogos = {
    {"TF_ParametrosVendaDetalheCertificadoInspecao",
     [](Tela& tela) -> QDialog* {
         // Reads paginaCertificadoInspecao, which its folha entry (TabSheet10) ensures is built.
         auto* dialogo = new TF_ParametrosVendaDetalheCertificadoInspecao(
             tela.paginaCertificadoInspecao->Q_Certificado_Inspecao->Fonte, &tela);
         tela.paginaCertificadoInspecao->DefineDialogo(dialogo);
         return dialogo;
     },
     &Tela::TabSheet10},

    {"TF_ParametrosVendaDetalheHistoricoDadosAdicionais",
     [](Tela& tela) -> QDialog* {
         // The chosen version goes back to the DANFE part of the billing page through the
         // callback; the dialog is opened from that page.
         return new TF_ParametrosVendaDetalheHistoricoDadosAdicionais(
             tela.Registro().GetConnection(),
             [&tela](const QString& texto) { tela.paginaFaturamento->Danfe->RetornaVersao(texto); },
             &tela);
     }},
    {"TF_ParametrosVendaDetalheFornecedorUF",
     [](Tela& tela) -> QDialog* {
         return new TF_ParametrosVendaDetalheFornecedorUF(
             tela, [&tela] { return !tela.NO_Update; }, &tela);
     }},
};

// True while the query is being edited or inserted.
bool emEdicao(const db::Query& query) {
    return query.State() == db::DataSetState::Edit || query.State() == db::DataSetState::Insert;
}

// One value of a one-row statement on the record's connection; null without a row.
db::Value valorUnico(db::Connection& conexao, const char* sql) {
    // A local query per call; with no row the default (null) value is returned.
    db::Query query(&conexao);
    query.SetSQLText(sql);
    query.Open();
    if (query.IsEmpty()) return {};
    return query.FieldAt(0).AsVariant();
}

}  // namespace

// The show, step by step, as the screen runs it. Steps of pages not built yet hold their
// place with no action; a page that is built gives its own steps (ContribuiExibicao) and its
// lines leave this table.
const Tela::PassoDeclarado Tela::kPassosExibicao[] = {
    {1, "Observação do bloqueio de devolução", &Tela::reabreObservacao},
    {6, "Novo ou alteração: escolha da empresa, página e primeiro campo", &Tela::preparaModo},
    {8, "Expedição: linha UTILIZA_ETIQUETA_RAST conforme TIPO_EXPEDICAO"},
    {10, "Exibição base", &Tela::exibicaoBase},
    {11, "Lista de empresas", &Tela::abreListas},
    {12, "Crédito, Recepção, Certificado, Faturamento, Pedido e Expedição: listas da empresa"},
    {15, "Devolução: abatimento de título"},
    {16, "Plano de contas unificado e contas contábeis do ICMS", &Tela::lePlanoContas},
    {18, "Recepção: paletização e almoxarifado padrão"},
    {23, "Devolução e Recepção: códigos de cancelamento e devolução de pallets"},
    {34, "Estação e endereçamento de câmara", &Tela::lePermiteCamara},
    {37, "Pedido e Expedição: usuários da forma de expedição e sub-níveis"},
    {38, "Recepção: bloqueio de devolução"},
    {39, "Expedição: listas da grade"},
    {40, "Expedição: texto das exceções (TextoExcecoesExpedicao)"},
    {42, "Expedição: botões das exceções e das estações de trabalho"},
    {44, "Padrões do Fundeinfra", &Tela::padroesFundeinfra},
    {45, "Validação do objeto de custo", &Tela::marcaValidacaoObjetoCusto},
};

// The save of "&Grava", step by step. Each check that fails shows its message and stops.
const Tela::PassoDeclarado Tela::kPassosGravacao[] = {
    {8, "Observação do bloqueio de devolução antes do registro", &Tela::gravaObservacaoAntes},
    {9, "Gravação base do registro", &Tela::gravacaoBase},
    {10, "Observação do bloqueio de devolução", &Tela::gravaObservacaoDepois},
};

// The company and camera queries share the list's connection, and MainTable points at the list's
// record, so both screens edit one dataset.
TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe(TF_ParametrosVenda& lista)
    : TCF_DetailGridXE(&lista),
      Q_Empresa(lista.MainTable.GetConnection()),
      DS_Empresa(&Q_Empresa),
      Q_PermiteCamara(lista.MainTable.GetConnection()),
      contasIcms(*this, lista.MainTable.GetConnection()),
      lista_(lista) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalhe"));
    setWindowTitle(QString::fromUtf8(kCaptionParametrosVendaDetalhe));
    MainTable = &lista.MainTable;
    // Before saving, the questions are asked with the record and the list screen.
    PerguntasAntesDaGravacao = [&lista](db::Query& registro) {
        validacao::PerguntasDaGravacao(registro, lista);
    };

    Q_Empresa.SetName("Q_Empresa");
    Q_Empresa.SetSQLText(kSqlEmpresa);
    Q_PermiteCamara.SetName("Q_PermiteCamara");
    Q_PermiteCamara.SetSQLText(kSqlPermiteCamara);

    pnlEmpresa = new QFrame(ClientArea());
    pnlEmpresa->setObjectName(QStringLiteral("pnlEmpresa"));
    auto* header = new QHBoxLayout(pnlEmpresa);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), pnlEmpresa);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    DBLookupComboBox1 = new framework::DBLookupComboBox(pnlEmpresa);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetDataSource(&lista.dsMainTable);
    DBLookupComboBox1->SetDataField("CODIGO_EMPRESA");
    DBLookupComboBox1->SetListSource(&DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox1->setMinimumWidth(360);
    // Leaving the chooser and picking an item both apply the company; DBLookupComboBox1CloseUp
    // ignores them unless inserting.
    DBLookupComboBox1->OnExit = [this](QWidget*) { DBLookupComboBox1CloseUp(); };
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this] { framework::RunHandler([this] { DBLookupComboBox1CloseUp(); }); });
    lblEmpresa->setBuddy(DBLookupComboBox1);
    header->addWidget(lblEmpresa);
    header->addWidget(DBLookupComboBox1);
    header->addStretch();
    ClientLayout()->addWidget(pnlEmpresa);

    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The form takes its size from its contents when first shown, within the screen; a page
    // taller than the window scrolls.
    // Every page's tab stays in sight: the form grows to the tab row rather than scroll it.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    // Tabs a little tighter than the style's, so the twelve fit a 1366-pixel screen. The sheet
    // goes on the tab bar alone: on the tab widget every control of every page would be styled
    // (and polished, measured and painted) through the style sheet.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    ClientLayout()->addWidget(PageControl1, 1);
    criaFolhas();
    // The minimum width is the tab row's hint plus 8 pixels, or the widget's own minimum if
    // larger, so every tab stays visible with scroll buttons off.
    PageControl1->setMinimumWidth(
        std::max(PageControl1->minimumWidth(), PageControl1->tabBar()->sizeHint().width() + 8));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        framework::RunHandler([this, index] { PageControl1Change(index); });
    });
    // "&Verifica" is placed right after the save button.
    B_Verifica = framework::CriaBotaoApos(
        *ToolBar1, {"B_Verifica", "&Verifica", "Verifica todas as regras sem gravar"}, *B_Grava);
    connect(B_Verifica, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { B_VerificaClick(); }); });
    Ferramentas = new FerramentasDetalhe(*this, *this, *ToolBar1, *B_Verifica);
    // No page is built yet, so these sequences hold only the shell's declared steps.
    montaPassosExibicao();
    montaPassosGravacao();
    // The close is refused while the client label has no layout, the page built or not.
    GuardasFechamento.push_back([this] {
        // If the expedition page is not built and the record needs no layout, the close is allowed
        // without building it. Otherwise the page is built and decides.
        if (!paginaExpedicao && !semLayoutEtiquetaCliente(Registro())) return true;
        ConstroiPagina(TabSheetExp);
        return paginaExpedicao->LayoutEtiquetaClienteInformado();
    });
    // The chooser starts as the first field; preparaModo moves it for an existing record.
    FirstTabField = DBLookupComboBox1;
}

QSize TF_ParametrosVendaDetalhe::sizeHint() const {
    // At least 1100 by 900, larger if the contents ask for more.
    return TCF_DetailGridXE::sizeHint().expandedTo(QSize(1100, 900));
}

TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe() {
    // The sub-dialogs are destroyed first, while the pages they use still exist. The chooser is
    // then detached from the list's record source and from DS_Empresa.
    SubDialogos.clear();
    DBLookupComboBox1->SetListSource(nullptr, {}, {});
    DBLookupComboBox1->SetDataSource(nullptr);
}

void TF_ParametrosVendaDetalhe::criaFolhas() {
    for (const Pagina& pagina : kPaginas) {
        // The sheets exist from the start so every tab shows; the controls come later from
        // constroiPagina.
        auto* folha = new QWidget(PageControl1);
        folha->setObjectName(QString::fromUtf8(pagina.objectName));
        PageControl1->addTab(folha, QString::fromUtf8(pagina.caption));
        this->*pagina.folha = folha;
    }
    // One flag per kPaginas entry, all false.
    construidas_.assign(std::size(kPaginas), false);
}

// A sheet that is not in kPaginas counts as not built.
bool TF_ParametrosVendaDetalhe::PaginaConstruida(const QWidget* folha) const {
    for (std::size_t i = 0; i < std::size(kPaginas); ++i) {
        if (this->*kPaginas[i].folha == folha) return construidas_[i];
    }
    return false;
}

// Unknown sheets, or null, build nothing.
void TF_ParametrosVendaDetalhe::ConstroiPagina(QWidget* folha) {
    for (std::size_t i = 0; i < std::size(kPaginas); ++i) {
        if (this->*kPaginas[i].folha == folha) constroiPagina(i);
    }
}

// A known name builds that page only; a null or unknown name builds all twelve. For example,
// "TabSheet8" builds only ICMS, while "X" builds every page.
void TF_ParametrosVendaDetalhe::ConstroiPaginas(const char* folha) {
    if (folha) {
        for (std::size_t i = 0; i < std::size(kPaginas); ++i) {
            if (std::strcmp(kPaginas[i].objectName, folha) == 0) {
                constroiPagina(i);
                return;
            }
        }
    }
    for (std::size_t i = 0; i < std::size(kPaginas); ++i) constroiPagina(i);
}

void TF_ParametrosVendaDetalhe::constroiPagina(std::size_t indice) {
    // Each page is built once; later calls return here.
    if (construidas_[indice]) return;
    construidas_[indice] = true;  // first: the page's own factories may ask for it again
    const Pagina& pagina = kPaginas[indice];
    QWidget* folha = this->*pagina.folha;
    if (pagina.constroi) pagina.constroi(*this, *folha);
    // A page built under a read-only user is read-only like the rest of the form.
    TornaSomenteLeituraTambem(*folha);
    // The sequences are rebuilt so the new page's steps are included in later shows and saves.
    montaPassosExibicao();
    montaPassosGravacao();
    if (!exibida_) return;  // the show runs its steps with the others
    // After the first show, a page built later still runs its own show steps, and only those.
    SequenciaPassos daPagina;
    contribuiExibicao(daPagina, folha);
    if (exibindo_) {
        // During the show, the page's steps wait until the shell's steps have run (see FormShow).
        exibicoesPendentes_.push_back(std::move(daPagina));
    } else {
        daPagina.Executa();
    }
}

// Returns the dialog declared under that name, creating it on first request and reusing it
// afterwards; an undeclared name gives null.
QDialog* TF_ParametrosVendaDetalhe::SubDialogo(const QString& objectName) {
    for (const SubDialogoDeclarado& declarado : kSubDialogos) {
        if (objectName != QString::fromUtf8(declarado.objectName)) continue;
        // The owning page is built first because the factory may read it.
        if (declarado.folha) ConstroiPagina(this->*declarado.folha);
        for (const auto& dialogo : SubDialogos) {
            if (dialogo->objectName() == objectName) return dialogo.get();
        }
        std::unique_ptr<QDialog> dialogo(declarado.cria(*this));
        dialogo->setObjectName(objectName);
        SubDialogos.push_back(std::move(dialogo));
        return SubDialogos.back().get();
    }
    return nullptr;
}

db::Query& TF_ParametrosVendaDetalhe::Registro() const {
    // Until the show sets MainTable, the list's record is used.
    return MainTable ? *MainTable : lista_.MainTable;
}

db::DataSource& TF_ParametrosVendaDetalhe::FonteRegistro() const {
    return lista_.dsMainTable;
}

framework::TF_PesquisaGlobalXE& TF_ParametrosVendaDetalhe::Pesquisa() const {
    // The module's global search is preferred; otherwise one is created on first use, owned by
    // this screen and reused.
    if (framework::TF_PesquisaGlobalXE* doModulo = PesquisaModulo()) return *doModulo;
    if (!pesquisaPropria_) {
        pesquisaPropria_ = new framework::TF_PesquisaGlobalXE(
            lista_.MainTable.GetConnection(), const_cast<TF_ParametrosVendaDetalhe*>(this));
    }
    return *pesquisaPropria_;
}

db::Value TF_ParametrosVendaDetalhe::EmpresaEscolhida() const {
    db::Value empresa = CodigoEmpresa();
    // A new record has no company in the record yet, so the chooser's current key is used instead.
    if (empresa.isNull() && Inserindo()) empresa = DBLookupComboBox1->ChaveAtual();
    return empresa;
}

std::optional<std::string> TF_ParametrosVendaDetalhe::TextoDadosAdicionaisDanfe() const {
    if (!DanfeMemoText) return std::nullopt;
    return DanfeMemoText();
}

const db::Query* TF_ParametrosVendaDetalhe::ClientesSafeTrace() const {
    // Null until the integration page is built.
    return paginaIntegracao ? &paginaIntegracao->ClientesSafeTrace() : nullptr;
}

std::optional<db::Value> TF_ParametrosVendaDetalhe::NomeEmpresaListada(const db::Value& empresa) {
    // No value when the list query is closed or does not hold the code. Locate moves Q_Empresa's
    // current row as a side effect.
    if (!Q_Empresa.Active() || !Q_Empresa.Locate("CODIGO_EMPRESA", empresa)) return std::nullopt;
    return Q_Empresa.FieldByName("NOME").AsVariant();
}

// --- show ---------------------------------------------------------------------------------

void TF_ParametrosVendaDetalhe::montaPassosExibicao() {
    // Rebuilt from scratch each time, so a page's steps are never added twice.
    passosExibicao_.Limpa();
    for (const PassoDeclarado& passo : kPassosExibicao) adiciona(passosExibicao_, passo);
    // The built pages' own steps join after the shell's steps of the same number.
    contribuiExibicao(passosExibicao_, nullptr);
}

void TF_ParametrosVendaDetalhe::contribuiExibicao(SequenciaPassos& passos, const QWidget* so) {
    // With so null every built page contributes; otherwise only the page on that sheet does. The
    // billing and credit sheets each carry two contributors.
    auto de = [so](const QWidget* folha) { return !so || so == folha; };
    if (paginaParametrosGerais && de(TabSheet2)) paginaParametrosGerais->ContribuiExibicao(passos);
    if (paginaPedido && de(TabSheet7)) paginaPedido->ContribuiExibicao(passos);
    if (paginaFrete && de(TabSheet6)) paginaFrete->ContribuiExibicao(passos);
    if (paginaFaturamento && de(TabSheet5)) paginaFaturamento->ContribuiExibicao(passos);
    if (faturamentoFundeinfra && de(TabSheet5)) faturamentoFundeinfra->ContribuiExibicao(passos);
    if (paginaExpedicao && de(TabSheetExp)) paginaExpedicao->ContribuiExibicao(passos);
    if (paginaRecepcaoProdutos && de(TabSheet15)) paginaRecepcaoProdutos->ContribuiExibicao(passos);
    if (paginaCertificadoInspecao && de(TabSheet10)) {
        paginaCertificadoInspecao->ContribuiExibicao(passos);
    }
    if (paginaDevolucao && de(TabSheet24)) paginaDevolucao->ContribuiExibicao(passos);
    if (paginaIcms && de(TabSheet8)) paginaIcms->ContribuiExibicao(passos);
    if (paginaCreditoCobranca && de(TabSheet9)) paginaCreditoCobranca->ContribuiExibicao(passos);
    if (paginaAnaliseCredito && de(TabSheet9)) paginaAnaliseCredito->ContribuiExibicao(passos);
    if (paginaIntegracao && de(tabRoteirizacao)) paginaIntegracao->ContribuiExibicao(passos);
}

void TF_ParametrosVendaDetalhe::adiciona(SequenciaPassos& passos, const PassoDeclarado& passo) {
    // A step with no action keeps its number and description in the sequence.
    if (!passo.executa) {
        passos.Declara(passo.numero, passo.descricao);
        return;
    }
    const auto executa = passo.executa;
    // The member pointer is captured by value, so the step stays valid after the declaration table
    // is left.
    passos.Adiciona(passo.numero, passo.descricao, [this, executa] { (this->*executa)(); });
}

void TF_ParametrosVendaDetalhe::marcaValidacaoObjetoCusto() {
    vValidaObjetoCustoDaContaContabil = true;
}

// While exibindo_ is true, pages built by a step queue their steps instead of running them. If a
// step throws, the flag is reset and the pending steps are dropped by the next show.
void TF_ParametrosVendaDetalhe::FormShow(QObject* sender) {
    senderExibicao_ = sender;
    exibida_ = exibindo_ = true;
    exibicoesPendentes_.clear();
    try {
        passosExibicao_.Executa();
    } catch (...) {
        exibindo_ = false;
        throw;
    }
    exibindo_ = false;
    // The pages a step made current run their steps after the shell's, with its state read.
    while (!exibicoesPendentes_.empty()) {
        // The entry is moved out before it is erased, and a step run here may queue another page,
        // so the loop goes on until the queue is empty.
        const SequenciaPassos daPagina = std::move(exibicoesPendentes_.front());
        exibicoesPendentes_.erase(exibicoesPendentes_.begin());
        daPagina.Executa();
    }
}

void TF_ParametrosVendaDetalhe::reabreObservacao() {
    // Reopening the observation query reloads the list's observation.
    lista_.Q_ObservacaoBloqueioDevolucao.Close();
    lista_.Q_ObservacaoBloqueioDevolucao.Open();
}

void TF_ParametrosVendaDetalhe::preparaModo() {
    // Built first so DBEdit4 exists for the focus choice below.
    ConstroiPagina(TabSheet2);
    PageControl1->setCurrentWidget(TabSheet2);
    // The company is chosen only for a new record; an existing one keeps its own.
    const bool novo = Inserindo();
    DBLookupComboBox1->setEnabled(novo);
    if (novo) {
        FirstTabField = DBLookupComboBox1;
    } else if (paginaParametrosGerais) {
        FirstTabField = paginaParametrosGerais->DBEdit4;
    }
}

void TF_ParametrosVendaDetalhe::exibicaoBase() {
    // The base show runs with the sender FormShow stored, and MainTable is then pointed at the
    // list's record again.
    TCF_DetailGridXE::FormShow(senderExibicao_);
    MainTable = &lista_.MainTable;
}

void TF_ParametrosVendaDetalhe::abreListas() {
    Q_Empresa.Close();
    // Close then Open reloads the permitted companies.
    Q_Empresa.Open();
    // Reopening the list redraws the chooser from the record, which has no company yet.
    if (Inserindo()) mostraEmpresaDaSessao();
}

void TF_ParametrosVendaDetalhe::lePlanoContas() {
    // The accounts are checked only when altering an existing record and the unified chart of
    // accounts is on (value 1).
    const db::Value valor = valorUnico(*lista_.MainTable.GetConnection(),
                                       "SELECT plano_contas_unificado FROM KORVA.CONFIG_KORVA");
    plano_contas_unificado = static_cast<int>(valor.toInt());
    db::Query& registro = Registro();
    if (registro.State() != db::DataSetState::Edit || plano_contas_unificado != 1) return;
    contasIcms.verifica_conta_contabil(registro.FieldByName("EMPENHO_ICMS").AsVariant());
    contasIcms.verifica_conta_contabil_st_antecipado(registro.FieldByName("CONTA").AsVariant());
}

void TF_ParametrosVendaDetalhe::lePermiteCamara() {
    // Without a parameter row for this station and company, addressing is off (0).
    nomeTerminal = module::RetornaEstacao();
    Q_PermiteCamara.Close();
    Q_PermiteCamara.ParamByName("p_estacao").SetValue(db::Value(nomeTerminal));
    Q_PermiteCamara.ParamByName("codigo_empresa").SetValue(CodigoEmpresa());
    Q_PermiteCamara.Open();
    permite_enderecar_camara =
        Q_PermiteCamara.IsEmpty()
            ? 0
            : static_cast<int>(Q_PermiteCamara.FieldByName("PERMITE_ENDERECAR_CAMARA").AsInteger());
}

void TF_ParametrosVendaDetalhe::padroesFundeinfra() {
    // Only a new record gets these Fundeinfra defaults; an existing one keeps its values.
    if (!Inserindo()) return;
    db::Query& registro = Registro();
    registro.FieldByName("PREFIXO_DOCUMENTO_FUNDEINFRA").SetAsString("FUNDEINFRA / ");
    registro.FieldByName("DIAS_VENCIMENTO_FUNDEINFRA").SetAsInteger(20);
    registro.FieldByName("VENCIMENTO_PROX_MES_FUNDEINFRA").SetAsInteger(1);
    registro.FieldByName("RECOLHIMENTO_FUNDEINFRA").SetAsString("A");
}

void TF_ParametrosVendaDetalhe::mostraEmpresaDaSessao() {
    const db::Value empresa =
        valorUnico(*Q_Empresa.GetConnection(),
                   "select /*PRG#4512*/ KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
    // RecNo is 1-based and the combo index 0-based: a session company at RecNo 3 selects index 2.
    // If the company is not listed, the chooser is left as it is.
    if (Q_Empresa.Locate("CODIGO_EMPRESA", empresa)) {
        DBLookupComboBox1->setCurrentIndex(Q_Empresa.RecNo() - 1);
    }
}

void TF_ParametrosVendaDetalhe::DBLookupComboBox1CloseUp() {
    if (!Inserindo()) return;  // the chooser is enabled for a new record only
    const int index = DBLookupComboBox1->currentIndex();
    // No selection (index -1) or a closed list writes nothing.
    if (index < 0 || !Q_Empresa.Active()) return;
    // The inverse of mostraEmpresaDaSessao: index 2 selects RecNo 3, on the assumption that the
    // combo rows follow Q_Empresa's order.
    Q_Empresa.SetRecNo(index + 1);
    Escreve("CODIGO_EMPRESA", Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant());
}

void TF_ParametrosVendaDetalhe::PageControl1Change(int index) {
    // The page is built before the rules run, so they can reach its controls.
    QWidget* pagina = PageControl1->widget(index);
    ConstroiPagina(pagina);
    for (const auto& regra : AoMudarPagina) regra(pagina);
}

// --- save ---------------------------------------------------------------------------------

void TF_ParametrosVendaDetalhe::montaPassosGravacao() {
    // Only built pages contribute; constroiPaginasDaGravacao builds the ones whose checks apply
    // before the save runs.
    passosGravacao_.Limpa();
    // The companion rows of the pages are posted before the observation.
    if (paginaFaturamento) paginaFaturamento->ContribuiGravacao(passosGravacao_);
    if (faturamentoFundeinfra) faturamentoFundeinfra->ContribuiGravacao(passosGravacao_);
    if (paginaIntegracao) paginaIntegracao->ContribuiGravacao(passosGravacao_);
    if (paginaPedido) paginaPedido->ContribuiGravacao(passosGravacao_);
    if (paginaExpedicao) paginaExpedicao->ContribuiGravacao(passosGravacao_);
    if (paginaCreditoCobranca) paginaCreditoCobranca->ContribuiGravacao(passosGravacao_);
    if (paginaAnaliseCredito) paginaAnaliseCredito->ContribuiGravacao(passosGravacao_);
    for (const PassoDeclarado& passo : kPassosGravacao) adiciona(passosGravacao_, passo);
}

void TF_ParametrosVendaDetalhe::GravaTela() {
    // Read before the save, because a successful save leaves insert mode.
    const bool eraNovo = Inserindo();
    constroiPaginasDaGravacao();
    passosGravacao_.Executa();
    if (!eraNovo) return;
    // The record exists now: it goes on in alteration, with its company fixed.
    DBLookupComboBox1->setEnabled(false);
    if (paginaParametrosGerais) FirstTabField = paginaParametrosGerais->DBEdit4;
}

void TF_ParametrosVendaDetalhe::B_GravaClick() {
    // If the save throws, the screen stays open.
    GravaTela();
    close();
}

void TF_ParametrosVendaDetalhe::constroiPaginasDaGravacao() {
    const db::Query& registro = Registro();
    // A closed record builds nothing.
    if (!registro.Active()) return;
    for (std::size_t i = 0; i < std::size(kPaginas); ++i) {
        if (!construidas_[i] && kPaginas[i].gravacaoVerifica &&
            kPaginas[i].gravacaoVerifica(registro)) {
            // Each build also rebuilds passosGravacao_, so the save that follows includes the
            // page's steps.
            constroiPagina(i);
        }
    }
}

void TF_ParametrosVendaDetalhe::gravaObservacaoAntes() {
    db::Query& observacao = lista_.Q_ObservacaoBloqueioDevolucao;
    if (observacao.State() != db::DataSetState::Edit) return;
    // Posted, then put back into Edit, so gravaObservacaoDepois still finds it in Edit.
    observacao.Post();
    observacao.Edit();
}

void TF_ParametrosVendaDetalhe::gravacaoBase() {
    ExecutaOnExit();
    Grava();
}

void TF_ParametrosVendaDetalhe::gravaObservacaoDepois() {
    db::Query& observacao = lista_.Q_ObservacaoBloqueioDevolucao;
    db::Connection& conexao = *observacao.GetConnection();
    // Nothing is done when the observation is not being edited, or when a transaction is already
    // open.
    if (observacao.State() != db::DataSetState::Edit || conexao.InTransaction()) return;
    conexao.StartTransaction();
    try {
        observacao.Post();
        if (observacao.CachedUpdates()) observacao.ApplyUpdates();
        // The commit happens only if the transaction is still open.
        if (conexao.InTransaction()) conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction()) conexao.Rollback();
        // Back in Edit after a failure, so the observation can be saved again.
        observacao.Edit();
        throw;
    }
    // Cached updates are marked done only after the commit succeeded.
    if (observacao.CachedUpdates()) observacao.CommitUpdates();
}

void TF_ParametrosVendaDetalhe::B_VerificaClick() {
    // As the save does: the value being typed reaches the record (through its exit rule)
    // before the rules read it.
    ExecutaOnExit();
    // The rules run without posting anything.
    validacao::VerificaTodasAsRegras(lista_, *this);
}

void TF_ParametrosVendaDetalhe::B_NovoClick() {
    // The base creates the new record, then the built pages reset their controls, and the
    // Fundeinfra payment mode starts as "A".
    TCF_DetailGridXE::B_NovoClick();
    if (paginaExpedicao) paginaExpedicao->HabilitaDesabilitaSubNiveisExpedicao();
    if (paginaDevolucao) paginaDevolucao->TravaCodigosCancelamento();
    Escreve("RECOLHIMENTO_FUNDEINFRA", db::Value("A"));
}

// --- close --------------------------------------------------------------------------------

bool TF_ParametrosVendaDetalhe::FormCloseQuery() {
    for (const auto& guarda : GuardasFechamento) {
        // The guards run in order, and the first to refuse stops the close.
        if (!guarda()) return false;
    }
    return FormClose();
}

bool TF_ParametrosVendaDetalhe::FormClose() {
    // If the base refuses, the observation is left as it is.
    if (!TCF_DetailGridXE::FormClose()) return false;
    db::Query& observacao = lista_.Q_ObservacaoBloqueioDevolucao;
    if (observacao.State() == db::DataSetState::Edit) {
        // Answering No discards the observation with the rest of the record; a user who may
        // only read has nothing to keep.
        if (RespostaFechamento() == QMessageBox::No || NO_Update) {
            observacao.Cancel();
        } else {
            observacao.Post();
        }
    }
    // Closed whether it was posted, cancelled or not being edited.
    observacao.Close();
    for (const auto& regra : AoFechar) regra(RespostaFechamento());
    return true;
}

// --- price-table numbers --------------------------------------------------------------------

void TF_ParametrosVendaDetalhe::ExisteInconsistenciaNumeroTabela(bool Descentralizada,
                                                                 double CODIGO_EMPRESA) {
    // The check runs only while the record is being edited or inserted.
    if (!emEdicao(lista_.MainTable)) return;
    VerificaNumeroTabelaUnico(*lista_.MainTable.GetConnection(), Descentralizada, CODIGO_EMPRESA);
}

}  // namespace korva::parametros
