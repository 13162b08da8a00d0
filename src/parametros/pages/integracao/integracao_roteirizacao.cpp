/*
 * Builds two pages. The routing page has a layout combo, two radio groups and a stack of panels,
 * each needed only by some export layouts. The monitoring page has a check box, a layout combo and
 * one tab per monitoring layout. Each of the three combos lists fixed code and description rows,
 * and activating any of them runs cbxLayoutIntegracaoCloseUp, which shows panels and tabs from the
 * record's LAYOUT_EXPORTACAO_DADOS and LAYOUT_INTEGRACAO. Folder buttons write the chosen path
 * into the record through EscolhePasta and the EscolhedorPasta function, and the toll expense
 * field accepts only credit expense types. AbreListaLayouts and AbreListasMonitoramento re-run the
 * list queries.
 */
#include "parametros/pages/integracao/integracao_roteirizacao.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_radio_group.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The numeric codes 1 to 5 are compared in cbxLayoutIntegracaoCloseUp. Code 1 shows none of the
// optional panels; codes 2 to 5 each show some of them.
constexpr const char* kSqlLayouts =
    "SELECT /*PRG#4512*/ 1 CODIGO, 'Roteirizador' DESCRICAO FROM dual UNION ALL "
    "SELECT 2, 'Roteirizador Visilog' FROM dual UNION ALL SELECT 3, 'Pathfind' FROM dual "
    "UNION ALL SELECT 4, 'Ravex 2.0' FROM dual UNION ALL SELECT 5, 'Roadnet' FROM dual";
// Each letter code is matched to one tab in cbxLayoutIntegracaoCloseUp.
constexpr const char* kSqlLayoutsMonitoramento =
    "SELECT /*PRG#4512*/ 'R' CODIGO, 'RAVEX 1.0' DESCRICAO FROM dual UNION ALL "
    "SELECT 'P', 'PATHFIND' FROM dual UNION ALL SELECT 'T', 'TRAFEGUS' FROM dual UNION ALL "
    "SELECT 'X', 'Ravex 2.0' FROM dual";
// The three-letter code is stored in TIPO_MONITORAMENTO through cmbDistribuicao.
constexpr const char* kSqlTiposMonitoramento =
    "SELECT /*PRG#4512*/ 'DIS' CODIGO, 'Distribuição' DESCRICAO FROM dual UNION ALL "
    "SELECT 'DRI', 'Distribuição com gerenciamento de risco' FROM dual UNION ALL "
    "SELECT 'TRF', 'Transfência' FROM dual UNION ALL "
    "SELECT 'TRI', 'Transferência com gerenciamento de risco' FROM dual UNION ALL "
    "SELECT 'GRI', 'Apenas gerenciamento de risco' FROM dual";

// The same search text is used by all four API fields.
constexpr const char* kTextoApis =
    "SELECT /*PRG#4512*/ ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM "
    "KORVA_MAT.INTEGRACAO_API ORDER BY NOME";

// Read by edtDespesaPedagioExit, which also requires TIPO_DESPESA to be "C".
constexpr const char* kSqlDespesa =
    "SELECT /*PRG#4512*/ T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA FROM "
    "KORVA_FRO.TIPO_DESPESA T WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA";

// An API of the integrations: each edit describes its own column.
CampoCodificado api(const char* coluna, const char* edit, const char* botao,
                    const char* descricao) {
    // These fields use the Protegida exit mode, and the constructor attaches no handler to any of
    // them.
    return {.coluna = coluna,
            .edit = edit,
            .botao = botao,
            .colunaDescricao = descricao,
            .fonte = {"KORVA_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API"},
            .textoPesquisa = kTextoApis,
            .saida = SaidaCodigo::Protegida};
}

// The search lists only type 'C' expenses. edtDespesaPedagioExit applies the same rule to typed
// codes.
const CampoCodificado kDespesaPedagio{
    .coluna = "CODIGO_DESPESA_PEDAGIO",
    .edit = "edtDespesaPedagio",
    .botao = "btnDespesaPedagio",
    .colunaDescricao = "DESCRICAO_DESPESA_PEDAGIO",
    .fonte = {"KORVA_FRO.TIPO_DESPESA", "DESCRICAO", "CODIGO_DESPESA"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao \"Descrição\" FROM "
        "korva_fro.tipo_despesa WHERE tipo_despesa = 'C' ORDER BY codigo_despesa",
    .saida = SaidaCodigo::Personalizada,
    .comparacao = 2};
// This field and the next are both bound to ID_API_RAVEX through different edits: one on the
// routing panel, one on the last monitoring tab. Because the column is shared, Campo looks fields
// up by edit name.
const CampoCodificado kApiRavex =
    api("ID_API_RAVEX", "dbIdApiRav2", "btnIdApiRav2", "DSC_API_RAVEX");
const CampoCodificado kApiRavex2 =
    api("ID_API_RAVEX", "dbApiIntegracaoRavex2", "btAPI_IntegracaoRavex2", "DSC_API_RAVEX");
const CampoCodificado kApiPathFind = api("ID_API_CARGA_PATHFIND", "dbAPI_IntegracaoPathFind",
                                         "btAPI_IntegracaoPathFind", "DSC_API_CARGA_PATHFIND");
const CampoCodificado kApiTrafegus = api("ID_API_CARGA_TRAFEGUS", "dbAPI_IntegracaoTrafegus",
                                         "btAPI_IntegracaoTrafegus", "DSC_API_CARGA_TRAFEGUS");

const GrupoRadio kRoteirizarPedidos{"ROTEIRIZAR_PEDIDOS",
                                    "rdgRoteirizarPedidos",
                                    "Roteirizar Pedidos",
                                    2,
                                    {{"Faturados", "F"}, {"Aprovados", "A"}}};
const GrupoRadio kFiltroPedido{
    "ROTEIRIZAR_PEDIDOS_FILTRO",
    "rdgFiltroPedido",
    "Filtro Pedido",
    3,
    {{"Data de Faturamento", "F"}, {"Data de Emissão", "E"}, {"Data de Entrega", "T"}}};
const CaixaMarcar kCoordenadas{
    "ATUALIZAR_COORDENADAS_CLIENTE", "chkAtualizarCoordenadas",
    "Atualizar Latitude e Longitude no cadastro de Clientes ao Importar Rotas"};
const CaixaMarcar kUtilizaMonitoramento{"UTILIZA_MONITORAMENTO_VIAGEM", "chkUtilizaMonitoramento",
                                        "Utiliza Sistema de Monitoramento de Viagens"};

// The password edit that follows is masked by ocultaSenha in criaRoteirizacao.
const EditTexto kUsuarioVisilog{"USUARIO_WS_VISILOG", "DBEdit6", "Usuário WebService", 220};
const EditTexto kSenhaVisilog{"SENHA_WS_VISILOG", "DBEdit34", "Senha WebService", 220};
const EditTexto kEmpresaRavex{"ID_EMPRESA_RAVEX", "DBEdit2", "ID Empresa Ravex", 220};
const EditTexto kEmbarcadorRavex{"ID_EMBARCADOR_RAVEX", "DBE_IdEmbacadorRavex",
                                 "ID Embarcador Ravex", 220};
// The password row is singled out and masked in criaTabRavex1. Host and URL have no width limit,
// so poe stretches them across the row.
const EditTexto kWebService[] = {
    {"WEB_SERVICE_USUARIO", "edtWebServiceUsuario", "Usuário", 220},
    {"WEB_SERVICE_SENHA", "edtWebServiceSenha", "Senha", 220},
    {"WEB_SERVICE_HOST", "edtWebServiceHost", "Host"},
    {"WEB_SERVICE_URL", "edtWebServiceUrl", "URL"},
};
const EditTexto kCodigoCancelamento{"CODIGO_CANCELAMENTO", "edtCodigoCancelamento",
                                    "Código Cancelamento", 120};
const EditTexto kCodigoPgr{"CODIGO_PGR_PADRAO", "dbCodigoPGR_Padrao", "Código PGR Padrão", 120};
// Their width is capped at 90 in criaMonitoramento, so poe keeps them to the left.
const EditNumero kTemperaturas[] = {
    {"TEMPERATURA_MINIMA", "edtTemperaturaMinima", "Temperatura Mínima"},
    {"TEMPERATURA_MAXIMA", "edtTemperaturaMaxima", "Temperatura Máxima"},
};

QFrame* painel(const char* nome, QWidget* pai) {
    auto* frame = new QFrame(pai);
    frame->setObjectName(TextoUtf8(nome));
    return frame;
}

// A caption and a control in the next row of the grid.
void poe(QGridLayout& grade, int& linha, const char* legenda, QWidget* controle, int colunas = 3) {
    // Only this function advances linha, so every row placed through poe moves the shared counter
    // by one.
    auto* rotulo = CriaRotulo(legenda, grade.parentWidget());
    rotulo->setBuddy(controle);
    grade.addWidget(rotulo, linha, 0);
    // A control of limited width keeps to the left; the others take the row.
    const bool estreito = controle->maximumWidth() < QWIDGETSIZE_MAX;
    // Example: an edit capped at width 220 sits at the left of columns 1 to 3, while an edit with
    // no cap fills them.
    grade.addWidget(controle, linha++, 1, 1, colunas, estreito ? Qt::AlignLeft : Qt::Alignment());
}

// A password: shown as "*", never copied or dragged out of its edit.
void ocultaSenha(framework::DBEdit& edit) {
    edit.setEchoMode(QLineEdit::Password);
    edit.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    edit.setContextMenuPolicy(Qt::NoContextMenu);
    edit.setDragEnabled(false);
}

// Shows the CODIGO and DESCRICAO of the list source and stores the chosen CODIGO in coluna of the
// record. The width stays between 260 and 320.
framework::DBLookupComboBox* criaCombo(const char* nome, const char* coluna, db::DataSource& lista,
                                       db::DataSource& fonte, QWidget* pai) {
    auto* combo = new framework::DBLookupComboBox(pai);
    combo->setObjectName(TextoUtf8(nome));
    combo->SetDataSource(&fonte);
    combo->SetDataField(coluna);
    combo->SetListSource(&lista, "CODIGO", "DESCRICAO");
    combo->setMinimumWidth(260);
    combo->setMaximumWidth(320);
    return combo;
}

}  // namespace

// Each DS_ data source is built on the query initialized just before it. EscolhedorPasta defaults
// to a folder dialog parented to pilha_, which criaRoteirizacao sets before any button can be
// clicked.
IntegracaoRoteirizacao::IntegracaoRoteirizacao(QWidget& roteirizacao, QWidget& monitoramento,
                                               RegistroDetalhe& registro)
    : QObject(&roteirizacao),
      Q_LayoutIntegracao(registro.Registro().GetConnection()),
      DS_LayoutIntegracao(&Q_LayoutIntegracao),
      Q_LayoutIntegracaoMonitoramento(registro.Registro().GetConnection()),
      DS_LayoutIntegracaoMonitoramento(&Q_LayoutIntegracaoMonitoramento),
      Q_TipoMonitoramento(registro.Registro().GetConnection()),
      DS_TipoMonitoramento(&Q_TipoMonitoramento),
      registro_(registro) {
    setObjectName(QStringLiteral("IntegracaoRoteirizacao"));
    Q_LayoutIntegracao.SetName("Q_LayoutIntegracao");
    Q_LayoutIntegracao.SetSQLText(kSqlLayouts);
    Q_LayoutIntegracaoMonitoramento.SetName("Q_LayoutIntegracaoMonitoramento");
    Q_LayoutIntegracaoMonitoramento.SetSQLText(kSqlLayoutsMonitoramento);
    Q_TipoMonitoramento.SetName("Q_TipoMonitoramento");
    Q_TipoMonitoramento.SetSQLText(kSqlTiposMonitoramento);
    EscolhedorPasta = [this](const QString& inicio) {
        return QFileDialog::getExistingDirectory(pilha_, QStringLiteral("Selecione a pasta"),
                                                 inicio, QFileDialog::ShowDirsOnly);
    };
    auto* coluna = new QVBoxLayout(&roteirizacao);
    coluna->addWidget(criaRoteirizacao(roteirizacao));
    coluna->addStretch();
    // The connections below need the widgets made by both builders, so they come after both calls.
    criaMonitoramento(monitoramento);

    // Looked up by edit name. The result is dereferenced unchecked, so the name must match
    // kDespesaPedagio.edit.
    Campo("edtDespesaPedagio")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        edtDespesaPedagioExit(c);
    };
    // All three combos run the same handler, which re-reads both layout columns and redraws panels
    // and tabs on both pages.
    for (framework::DBLookupComboBox* combo :
         {cbxLayoutIntegracao, cmbLayoutIntegracao, cmbDistribuicao}) {
        connect(combo, &QComboBox::activated, this,
                [this] { framework::RunHandler([this] { cbxLayoutIntegracaoCloseUp(); }); });
    }
    // Pairs each folder button with the edit and column it fills. Each lambda captures its own
    // copy of the entry, pointers included.
    const struct {
        QToolButton* botao;
        framework::DBEdit* edit;
        const char* coluna;
    } pastas[] = {
        {btnCaminhoArquivoExportacao, edtCaminhoArquivoExportacao, "CAMINHO_GRAVACAO_ARQUIVO_EXP"},
        {btnCaminhoArquivoImportacao, edtCaminhoArquivoImportacao, "CAMINHO_IMP_PED_ROTEIRIZADOR"},
        {SpeedButton5, edtCaminhoExportacao, "CAMINHO_EXPORTACAO_XML"},
    };
    for (const auto& pasta : pastas) {
        connect(pasta.botao, &QToolButton::clicked, this, [this, pasta] {
            framework::RunHandler(
                [this, pasta] { EscolhePasta(*pasta.botao, *pasta.edit, pasta.coluna); });
        });
    }
    // Any key in the monitoring path runs its folder button.
    edtCaminhoExportacao->installEventFilter(this);
}

// Builds the routing page. pilha_ is kept as the parent of the folder dialog.
QWidget* IntegracaoRoteirizacao::criaRoteirizacao(QWidget& folha) {
    db::DataSource& fonte = registro_.FonteRegistro();
    pilha_ = new QWidget(&folha);
    pilha_->setObjectName(QStringLiteral("pnlRoteirizacao"));
    auto* pilha = new QVBoxLayout(pilha_);
    pilha->setContentsMargins(0, 0, 0, 0);

    auto* topo = new QWidget(pilha_);
    auto* gradeTopo = new QGridLayout(topo);
    int linha = 0;
    cbxLayoutIntegracao = criaCombo("cbxLayoutIntegracao", "LAYOUT_EXPORTACAO_DADOS",
                                    DS_LayoutIntegracao, fonte, topo);
    poe(*gradeTopo, linha, "Layout Integração", cbxLayoutIntegracao);
    // poe moved linha to 1, so the two radio groups share row 1, in columns 0–1 and 2–3.
    gradeTopo->addWidget(CriaGrupoRadio(kRoteirizarPedidos, fonte, topo), linha, 0, 1, 2);
    gradeTopo->addWidget(CriaGrupoRadio(kFiltroPedido, fonte, topo), linha++, 2, 1, 2);
    gradeTopo->setColumnStretch(3, 1);
    pilha->addWidget(topo);

    // The panels each layout needs, stacked in this order; a hidden one leaves no gap.
    pnlRavex = painel("pnlRavex", pilha_);
    auto* gradeRavex = new QGridLayout(pnlRavex);
    gradeRavex->setColumnStretch(3, 1);
    // Added to campos_ so Campo can find it by its edit name.
    auto* apiRavex = new CampoCodificadoLigado(kApiRavex, registro_, pnlRavex);
    campos_.push_back(apiRavex);
    linha = 0;
    PoeCampoCodificado(*gradeRavex, linha++, "ID API", *apiRavex);
    poe(*gradeRavex, linha, kEmpresaRavex.legenda, CriaEditTexto(kEmpresaRavex, fonte, pnlRavex));
    poe(*gradeRavex, linha, kEmbarcadorRavex.legenda,
        CriaEditTexto(kEmbarcadorRavex, fonte, pnlRavex));
    pilha->addWidget(pnlRavex);

    pnlWebServiceVisilog = painel("pnlWebServiceVisilog", pilha_);
    auto* gradeVisilog = new QGridLayout(pnlWebServiceVisilog);
    gradeVisilog->setColumnStretch(3, 1);
    linha = 0;
    poe(*gradeVisilog, linha, kUsuarioVisilog.legenda,
        CriaEditTexto(kUsuarioVisilog, fonte, pnlWebServiceVisilog));
    // Kept in a member so the password edit can be masked before it is placed.
    DBEdit34 = CriaEditTexto(kSenhaVisilog, fonte, pnlWebServiceVisilog);
    ocultaSenha(*DBEdit34);
    poe(*gradeVisilog, linha, kSenhaVisilog.legenda, DBEdit34);
    pilha->addWidget(pnlWebServiceVisilog);

    pnlDespesaPedagio = painel("pnlDespesaPedagio", pilha_);
    auto* gradePedagio = new QGridLayout(pnlDespesaPedagio);
    gradePedagio->setColumnStretch(3, 1);
    auto* pedagio = new CampoCodificadoLigado(kDespesaPedagio, registro_, pnlDespesaPedagio);
    campos_.push_back(pedagio);
    PoeCampoCodificado(*gradePedagio, 0, "Despesa Pedágio", *pedagio);
    pilha->addWidget(pnlDespesaPedagio);

    pnlCaminhosArquivo = painel("pnlCaminhosArquivo", pilha_);
    auto* caminhos = new QVBoxLayout(pnlCaminhosArquivo);
    caminhos->setContentsMargins(0, 0, 0, 0);
    // The path edits are read-only, so a path reaches the record only through the folder button.
    auto criaCaminho = [&](QWidget* pai, const char* coluna, const char* edit, const char* botao,
                           const char* legenda, framework::DBEdit*& campo, QToolButton*& pasta) {
        auto* grade = new QGridLayout(pai);
        campo = new framework::DBEdit(pai);
        campo->setObjectName(TextoUtf8(edit));
        campo->SetDataSource(&fonte);
        campo->SetDataField(coluna);
        campo->setReadOnly(true);
        pasta = new QToolButton(pai);
        pasta->setObjectName(TextoUtf8(botao));
        pasta->setText(QStringLiteral("..."));
        pasta->setToolTip(QStringLiteral("Selecionar pasta"));
        auto* rotulo = CriaRotulo(legenda, pai);
        rotulo->setBuddy(campo);
        grade->addWidget(rotulo, 0, 0);
        grade->addWidget(campo, 0, 1);
        grade->addWidget(pasta, 0, 2);
        grade->setColumnStretch(1, 1);
    };
    auto* exportacao = painel("pnlCaminhoExportacao", pnlCaminhosArquivo);
    criaCaminho(exportacao, "CAMINHO_GRAVACAO_ARQUIVO_EXP", "edtCaminhoArquivoExportacao",
                "btnCaminhoArquivoExportacao", "Caminho Arquivo Exportação",
                edtCaminhoArquivoExportacao, btnCaminhoArquivoExportacao);
    // Kept in a member so layout 5 can hide the import path alone while the export path stays
    // visible.
    pnlCaminhoImportacao = painel("pnlCaminhoImportacao", pnlCaminhosArquivo);
    criaCaminho(pnlCaminhoImportacao, "CAMINHO_IMP_PED_ROTEIRIZADOR", "edtCaminhoArquivoImportacao",
                "btnCaminhoArquivoImportacao", "Caminho Arquivo Importação",
                edtCaminhoArquivoImportacao, btnCaminhoArquivoImportacao);
    caminhos->addWidget(exportacao);
    caminhos->addWidget(pnlCaminhoImportacao);
    pilha->addWidget(pnlCaminhosArquivo);

    // Stored so cbxLayoutIntegracaoCloseUp can show this check box only for layout 3.
    chkAtualizarCoordenadas = CriaCaixaMarcar(kCoordenadas, fonte, pilha_);
    pilha->addWidget(chkAtualizarCoordenadas);
    return pilha_;
}

// Must run after tabRavex1 exists, since the group box is created on that tab. edtWebServiceSenha
// is set during the loop.
QWidget* IntegracaoRoteirizacao::criaTabRavex1() {
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* grupo = new QGroupBox(QStringLiteral("Web Service"), tabRavex1);
    grupo->setObjectName(QStringLiteral("gbxWebServiceRavex"));
    auto* grade = new QGridLayout(grupo);
    grade->setColumnStretch(3, 1);
    int linha = 0;
    for (const EditTexto& item : kWebService) {
        framework::DBEdit* edit = CriaEditTexto(item, fonte, grupo);
        if (std::string_view(item.coluna) == "WEB_SERVICE_SENHA") {
            edtWebServiceSenha = edit;
            ocultaSenha(*edit);
        }
        poe(*grade, linha, item.legenda, edit);
    }
    return grupo;
}

// Builds the monitoring page. All four tabs start visible until cbxLayoutIntegracaoCloseUp hides
// some of them.
void IntegracaoRoteirizacao::criaMonitoramento(QWidget& folha) {
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);
    coluna->addWidget(CriaCaixaMarcar(kUtilizaMonitoramento, fonte, &folha));
    auto* linhaLayout = new QHBoxLayout;
    cmbLayoutIntegracao = criaCombo("cmbLayoutIntegracao", "LAYOUT_INTEGRACAO",
                                    DS_LayoutIntegracaoMonitoramento, fonte, &folha);
    auto* rotulo = CriaRotulo("Layout Integração", &folha);
    rotulo->setBuddy(cmbLayoutIntegracao);
    linhaLayout->addWidget(rotulo);
    linhaLayout->addWidget(cmbLayoutIntegracao);
    linhaLayout->addStretch();
    coluna->addLayout(linhaLayout);

    pgcMonitoramento = new QTabWidget(&folha);
    pgcMonitoramento->setObjectName(QStringLiteral("pgcMonitoramento"));
    auto aba = [this](const char* nome, const char* legenda) {
        auto* folhaAba = new QWidget(pgcMonitoramento);
        folhaAba->setObjectName(TextoUtf8(nome));
        pgcMonitoramento->addTab(folhaAba, TextoUtf8(legenda));
        return folhaAba;
    };
    tabRavex1 = aba("tabRavex1", "Ravex 1.0");
    tabPathFind = aba("tabPathFind", "PathFind");
    tabTrafegus = aba("tabTrafegus", "Trafegus");
    tabRavex2 = aba("tabRavex2", "Ravex 2.0");
    coluna->addWidget(pgcMonitoramento, 1);

    // Ravex 1.0: the web service, the export path, temperatures, cancellation, kind.
    auto* ravex1 = new QVBoxLayout(tabRavex1);
    ravex1->addWidget(criaTabRavex1());
    auto* dados = new QWidget(tabRavex1);
    auto* grade = new QGridLayout(dados);
    grade->setColumnStretch(3, 1);
    int linha = 0;
    // Read-only: eventFilter turns any key except Tab into a click on SpeedButton5.
    edtCaminhoExportacao = new framework::DBEdit(dados);
    edtCaminhoExportacao->setObjectName(QStringLiteral("edtCaminhoExportacao"));
    edtCaminhoExportacao->SetDataSource(&fonte);
    edtCaminhoExportacao->SetDataField("CAMINHO_EXPORTACAO_XML");
    edtCaminhoExportacao->setReadOnly(true);
    SpeedButton5 = new QToolButton(dados);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("..."));
    SpeedButton5->setToolTip(QStringLiteral("Selecionar pasta"));
    auto* rotuloCaminho = CriaRotulo("Caminho Arquivo Exportação", dados);
    rotuloCaminho->setBuddy(edtCaminhoExportacao);
    grade->addWidget(rotuloCaminho, linha, 0);
    grade->addWidget(edtCaminhoExportacao, linha, 1, 1, 2);
    grade->addWidget(SpeedButton5, linha++, 3, Qt::AlignLeft);
    for (const EditNumero& item : kTemperaturas) {
        framework::DBEdit* edit = CriaEditNumero(item, fonte, dados);
        edit->setMaximumWidth(90);
        poe(*grade, linha, item.legenda, edit);
    }
    poe(*grade, linha, kCodigoCancelamento.legenda,
        CriaEditTexto(kCodigoCancelamento, fonte, dados));
    cmbDistribuicao =
        criaCombo("cmbDistribuicao", "TIPO_MONITORAMENTO", DS_TipoMonitoramento, fonte, dados);
    poe(*grade, linha, "Tipo Monitoramento", cmbDistribuicao);
    ravex1->addWidget(dados);
    ravex1->addStretch();

    // Places the tab's API field in row 0 and returns the grid, so the caller can stretch a lower
    // row or add rows below it.
    auto apiNaAba = [this](QWidget* folhaAba, const CampoCodificado& instancia) {
        auto* gradeAba = new QGridLayout(folhaAba);
        gradeAba->setColumnStretch(3, 1);
        auto* campo = new CampoCodificadoLigado(instancia, registro_, folhaAba);
        campos_.push_back(campo);
        PoeCampoCodificado(*gradeAba, 0, "API Integração", *campo);
        return gradeAba;
    };
    // Stretching row 1 pushes the API row to the top of the tab.
    apiNaAba(tabPathFind, kApiPathFind)->setRowStretch(1, 1);
    QGridLayout* trafegus = apiNaAba(tabTrafegus, kApiTrafegus);
    dbCodigoPGR_Padrao = CriaEditTexto(kCodigoPgr, fonte, tabTrafegus);
    // Digits only, typed or pasted.
    dbCodigoPGR_Padrao->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), dbCodigoPGR_Padrao));
    auto* rotuloPgr = CriaRotulo(kCodigoPgr.legenda, tabTrafegus);
    rotuloPgr->setBuddy(dbCodigoPGR_Padrao);
    trafegus->addWidget(rotuloPgr, 1, 0);
    // The PGR code goes in row 1 under the API field, and row 2 takes the spare height.
    trafegus->addWidget(dbCodigoPGR_Padrao, 1, 1, 1, 3, Qt::AlignLeft);
    trafegus->setRowStretch(2, 1);
    apiNaAba(tabRavex2, kApiRavex2)->setRowStretch(1, 1);
}

// Searches by edit name because two fields share the column ID_API_RAVEX. Returns nullptr when no
// field has that edit name.
CampoCodificadoLigado* IntegracaoRoteirizacao::Campo(const char* edit) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().edit) == edit) return campo;
    }
    return nullptr;
}

// Closing before opening re-runs the fixed list behind cbxLayoutIntegracao.
void IntegracaoRoteirizacao::AbreListaLayouts() {
    Q_LayoutIntegracao.Close();
    Q_LayoutIntegracao.Open();
}

// Re-runs both monitoring lists.
void IntegracaoRoteirizacao::AbreListasMonitoramento() {
    Q_TipoMonitoramento.Close();
    Q_TipoMonitoramento.Open();
    Q_LayoutIntegracaoMonitoramento.Close();
    Q_LayoutIntegracaoMonitoramento.Open();
}

// Example: LAYOUT_INTEGRACAO "T" shows only the third tab. An empty or unlisted code leaves the
// tabs exactly as they were.
void IntegracaoRoteirizacao::cbxLayoutIntegracaoCloseUp() {
    const db::Query& registro = registro_.Registro();
    const std::string monitoramento = registro.FieldByName("LAYOUT_INTEGRACAO").AsString();
    const struct {
        const char* layout;
        QWidget* aba;
    } abas[] = {{"R", tabRavex1}, {"P", tabPathFind}, {"T", tabTrafegus}, {"X", tabRavex2}};
    bool conhecido = false;
    for (const auto& aba : abas) conhecido = conhecido || monitoramento == aba.layout;
    if (conhecido) {
        for (const auto& aba : abas) {
            pgcMonitoramento->setTabVisible(pgcMonitoramento->indexOf(aba.aba),
                                            monitoramento == aba.layout);
        }
    }
    const db::Field& layout = registro.FieldByName("LAYOUT_EXPORTACAO_DADOS");
    // A null layout counts as 0, which matches no case, so every optional panel and the
    // coordinates check box are hidden.
    const int k = layout.IsNull() ? 0 : static_cast<int>(layout.AsInteger());
    // Hidden panels take no room in the stack: the shown ones follow each other.
    pnlRavex->setVisible(k == 4);
    pnlWebServiceVisilog->setVisible(k == 2);
    pnlDespesaPedagio->setVisible(k == 3);
    pnlCaminhosArquivo->setVisible(k == 4 || k == 5);
    pnlCaminhoImportacao->setVisible(k != 5);
    chkAtualizarCoordenadas->setVisible(k == 3);
}

void IntegracaoRoteirizacao::EscolhePasta(QToolButton& botao, framework::DBEdit& edit,
                                          const char* coluna) {
    // The monitoring path follows the routing export button's state.
    QToolButton& habilitado = &botao == SpeedButton5 ? *btnCaminhoArquivoExportacao : botao;
    // Nothing happens while the record is not being edited or the governing button is disabled.
    if (!habilitado.isEnabled() || !registro_.EmEdicao()) return;
    const QString atual = edit.text().trimmed();
    // The dialog starts at the current path, or at the application's folder when the edit is
    // blank.
    const QString inicio = atual.isEmpty() ? QCoreApplication::applicationDirPath() : atual;
    const QString pasta = EscolhedorPasta ? EscolhedorPasta(inicio) : QString();
    // A cancelled dialog, or no chooser set, returns an empty text, and the record is left
    // untouched.
    if (pasta.isEmpty()) return;
    // QString::toStdString converts the path to UTF-8 before it is written to the column.
    registro_.Escreve(coluna, db::Value(pasta.toStdString()));
}

void IntegracaoRoteirizacao::edtDespesaPedagioExit(CampoCodificadoLigado& campo) {
    const db::Field& codigo = registro_.Registro().FieldByName("CODIGO_DESPESA_PEDAGIO");
    // Only null clears the description and expense id. Any other code, "0" included, is looked up.
    if (codigo.IsNull()) {
        registro_.Escreve("DESCRICAO_DESPESA_PEDAGIO", db::Value{});
        registro_.Escreve("ID_TIPO_DESPESA_PEDAGIO", db::Value{});
        return;
    }
    db::Query despesa(registro_.Registro().GetConnection());
    despesa.SetSQLText(kSqlDespesa);
    despesa.ParamByName("CODIGO_DESPESA").SetValue(codigo.AsVariant());
    despesa.Open();
    // Empties both derived columns, warns, and returns focus to the code edit before calling
    // db::Abort.
    auto recusa = [&](const char* mensagem) {
        framework::MensagemAviso(TextoUtf8(mensagem));
        registro_.Escreve("DESCRICAO_DESPESA_PEDAGIO", db::Value{});
        registro_.Escreve("ID_TIPO_DESPESA_PEDAGIO", db::Value{});
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    };
    if (despesa.IsEmpty()) recusa("Tipo Despesa inválido ou não cadastrado.");
    // A code that exists but is not type "C" is refused, the same filter the search list uses.
    if (despesa.FieldByName("TIPO_DESPESA").AsString() != "C") {
        recusa("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
    }
    registro_.Escreve("DESCRICAO_DESPESA_PEDAGIO", despesa.FieldByName("DESCRICAO").AsVariant());
    registro_.Escreve("ID_TIPO_DESPESA_PEDAGIO",
                      despesa.FieldByName("SEQUENCIAL_TIPO_DESPESA").AsVariant());
}

// Keys other than Tab and Backtab click SpeedButton5 and are consumed, so the read-only edit opens
// the folder dialog instead of taking keys. All other events go to the base filter.
bool IntegracaoRoteirizacao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtCaminhoExportacao && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Tab still leaves the edit.
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) {
            SpeedButton5->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korva::parametros
