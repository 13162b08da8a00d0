#include "parametros/parametros_venda_detalhe.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "db/connection.h"
#include "db/field.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "module/routines.h"
#include "parametros/detail/inconsistencia_numero_tabela.h"
#include "parametros/pages/pagina_estoque.h"
#include "parametros/pages/pagina_parametros_gerais.h"
#include "parametros/parametros_venda.h"
#include "parametros/patterns/pesquisa_modulo.h"
#include "parametros/validacao/verificacao.h"

namespace korva::parametros {

namespace {

using Tela = TF_ParametrosVendaDetalhe;

constexpr const char* kSqlEmpresa =
    "select /*PRG#4512*/ codigo_empresa, razao_social nome, "
    "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social from korva_fis.empresa "
    "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social";

constexpr const char* kSqlPermiteCamara =
    "SELECT P.PERMITE_ENDERECAR_CAMARA FROM KORVA_PCP.PARAMETRO_BALANCA P WHERE P.ESTACAO = "
    ":P_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The pages of PageControl1 in tab order; a page that is built puts its controls on its sheet.
struct Pagina {
    QWidget* Tela::*folha;
    const char* objectName;
    const char* caption;
    void (*constroi)(Tela& tela, QWidget& folha);
};

constexpr Pagina kPaginas[] = {
    {&Tela::TabSheet2, "TabSheet2", "Parâmetros Gerais",
     [](Tela& tela, QWidget& folha) {
         tela.paginaParametrosGerais = new PaginaParametrosGerais(folha, tela);
     }},
    {&Tela::tabEstoqueCentralizado, "tabEstoqueCentralizado", "Estoque",
     [](Tela& tela, QWidget& folha) { tela.paginaEstoque = new PaginaEstoque(folha, tela); }},
    {&Tela::TabSheet7, "TabSheet7", "Pedido", nullptr},
    {&Tela::TabSheet5, "TabSheet5", "Faturamento", nullptr},
    {&Tela::TabSheet6, "TabSheet6", "Frete", nullptr},
    {&Tela::TabSheetExp, "TabSheetExp", "Expedição", nullptr},
    {&Tela::TabSheet15, "TabSheet15", "Recepção de Produtos", nullptr},
    {&Tela::TabSheet8, "TabSheet8", "ICMS", nullptr},
    {&Tela::TabSheet9, "TabSheet9", "Crédito e Cobrança", nullptr},
    {&Tela::TabSheet10, "TabSheet10", "Certificado Inspeção Sanitária", nullptr},
    {&Tela::TabSheet24, "TabSheet24", "Devolução Nota de Saída", nullptr},
    {&Tela::tabRoteirizacao, "tabRoteirizacao", "Integração", nullptr},
};

// The sub-dialogs the screen creates with itself and releases with itself. The pages that
// bring them (the sanitary certificate, the additional-data history, the suppliers per state)
// add their factories here.
struct SubDialogoDeclarado {
    const char* objectName;
    QDialog* (*cria)(Tela& tela);
};
const std::vector<SubDialogoDeclarado> kSubDialogos = {};

bool emEdicao(const db::Query& query) {
    return query.State() == db::DataSetState::Edit || query.State() == db::DataSetState::Insert;
}

// One value of a one-row statement on the record's connection; null without a row.
db::Value valorUnico(db::Connection& conexao, const char* sql) {
    db::Query query(&conexao);
    query.SetSQLText(sql);
    query.Open();
    if (query.IsEmpty()) return {};
    return query.FieldAt(0).AsVariant();
}

}  // namespace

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
    // The form takes its size from its contents once, when first shown: room for the largest
    // page without scrolling on a usual screen.
    PageControl1->setMinimumSize(1000, 700);
    // Every page's tab stays in sight: the form grows to the tab row rather than scroll it.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    ClientLayout()->addWidget(PageControl1, 1);
    criaPaginas();
    PageControl1->setMinimumWidth(
        std::max(PageControl1->minimumWidth(), PageControl1->tabBar()->sizeHint().width() + 8));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        framework::RunHandler([this, index] { PageControl1Change(index); });
    });
    B_Verifica = framework::CriaBotaoApos(
        *ToolBar1, {"B_Verifica", "&Verifica", "Verifica todas as regras sem gravar"}, *B_Grava);
    connect(B_Verifica, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { B_VerificaClick(); }); });
    criaSubDialogos();
    montaPassosExibicao();
    montaPassosGravacao();
    FirstTabField = DBLookupComboBox1;
}

TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe() {
    SubDialogos.clear();
    DBLookupComboBox1->SetListSource(nullptr, {}, {});
    DBLookupComboBox1->SetDataSource(nullptr);
}

void TF_ParametrosVendaDetalhe::criaPaginas() {
    for (const Pagina& pagina : kPaginas) {
        auto* folha = new QWidget(PageControl1);
        folha->setObjectName(QString::fromUtf8(pagina.objectName));
        PageControl1->addTab(folha, QString::fromUtf8(pagina.caption));
        this->*pagina.folha = folha;
        if (pagina.constroi) pagina.constroi(*this, *folha);
    }
}

void TF_ParametrosVendaDetalhe::criaSubDialogos() {
    for (const SubDialogoDeclarado& declarado : kSubDialogos) {
        std::unique_ptr<QDialog> dialogo(declarado.cria(*this));
        dialogo->setObjectName(QString::fromUtf8(declarado.objectName));
        SubDialogos.push_back(std::move(dialogo));
    }
}

QDialog* TF_ParametrosVendaDetalhe::SubDialogo(const QString& objectName) const {
    for (const auto& dialogo : SubDialogos) {
        if (dialogo->objectName() == objectName) return dialogo.get();
    }
    return nullptr;
}

db::Query& TF_ParametrosVendaDetalhe::Registro() const {
    return MainTable ? *MainTable : lista_.MainTable;
}

db::DataSource& TF_ParametrosVendaDetalhe::FonteRegistro() const {
    return lista_.dsMainTable;
}

framework::TF_PesquisaGlobalXE& TF_ParametrosVendaDetalhe::Pesquisa() const {
    if (framework::TF_PesquisaGlobalXE* doModulo = PesquisaModulo()) return *doModulo;
    if (!pesquisaPropria_) {
        pesquisaPropria_ = new framework::TF_PesquisaGlobalXE(
            lista_.MainTable.GetConnection(), const_cast<TF_ParametrosVendaDetalhe*>(this));
    }
    return *pesquisaPropria_;
}

std::optional<std::string> TF_ParametrosVendaDetalhe::TextoDadosAdicionaisDanfe() const {
    if (!DanfeMemoText) return std::nullopt;
    return DanfeMemoText();
}

// --- show ---------------------------------------------------------------------------------

void TF_ParametrosVendaDetalhe::montaPassosExibicao() {
    SequenciaPassos& p = passosExibicao_;
    p.Adiciona(1, "Observação do bloqueio de devolução", [this] { reabreObservacao(); });
    p.Adiciona(6, "Novo ou alteração: escolha da empresa e primeiro campo",
               [this] { preparaModo(); });
    p.Adiciona(10, "Exibição base", [this] { exibicaoBase(senderExibicao_); });
    p.Adiciona(11, "Lista de empresas", [this] { abreListas(); });
    p.Adiciona(16, "Plano de contas unificado e contas do ICMS", [this] { lePlanoContas(); });
    if (paginaParametrosGerais) paginaParametrosGerais->ContribuiExibicao(p);
    p.Adiciona(34, "Estação e endereçamento de câmara", [this] { lePermiteCamara(); });
    p.Adiciona(44, "Padrões do Fundeinfra", [this] { padroesFundeinfra(); });
    p.Adiciona(45, "Validação do objeto de custo",
               [this] { vValidaObjetoCustoDaContaContabil = true; });
}

void TF_ParametrosVendaDetalhe::FormShow(QObject* sender) {
    senderExibicao_ = sender;
    passosExibicao_.Executa();
}

void TF_ParametrosVendaDetalhe::reabreObservacao() {
    lista_.Q_ObservacaoBloqueioDevolucao.Close();
    lista_.Q_ObservacaoBloqueioDevolucao.Open();
}

void TF_ParametrosVendaDetalhe::preparaModo() {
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

void TF_ParametrosVendaDetalhe::exibicaoBase(QObject* sender) {
    TCF_DetailGridXE::FormShow(sender);
    MainTable = &lista_.MainTable;
}

void TF_ParametrosVendaDetalhe::abreListas() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    // Reopening the list redraws the chooser from the record, which has no company yet.
    if (Inserindo()) mostraEmpresaDaSessao();
}

void TF_ParametrosVendaDetalhe::lePlanoContas() {
    const db::Value valor = valorUnico(*lista_.MainTable.GetConnection(),
                                       "SELECT plano_contas_unificado FROM KORVA.CONFIG_KORVA");
    plano_contas_unificado = static_cast<int>(valor.toInt());
    db::Query& registro = Registro();
    if (registro.State() != db::DataSetState::Edit || plano_contas_unificado != 1) return;
    contasIcms.verifica_conta_contabil(registro.FieldByName("EMPENHO_ICMS").AsVariant());
    contasIcms.verifica_conta_contabil_st_antecipado(registro.FieldByName("CONTA").AsVariant());
}

void TF_ParametrosVendaDetalhe::lePermiteCamara() {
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
    if (Q_Empresa.Locate("CODIGO_EMPRESA", empresa)) {
        DBLookupComboBox1->setCurrentIndex(Q_Empresa.RecNo() - 1);
    }
}

void TF_ParametrosVendaDetalhe::DBLookupComboBox1CloseUp() {
    if (!Inserindo()) return;  // the chooser is enabled for a new record only
    const int index = DBLookupComboBox1->currentIndex();
    if (index < 0 || !Q_Empresa.Active()) return;
    Q_Empresa.SetRecNo(index + 1);
    Escreve("CODIGO_EMPRESA", Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant());
}

void TF_ParametrosVendaDetalhe::PageControl1Change(int index) {
    QWidget* pagina = PageControl1->widget(index);
    for (const auto& regra : AoMudarPagina) regra(pagina);
}

// --- save ---------------------------------------------------------------------------------

void TF_ParametrosVendaDetalhe::montaPassosGravacao() {
    SequenciaPassos& p = passosGravacao_;
    p.Adiciona(8, "Observação do bloqueio de devolução antes do registro",
               [this] { gravaObservacaoAntes(); });
    p.Adiciona(9, "Gravação base do registro", [this] { gravacaoBase(); });
    p.Adiciona(10, "Observação do bloqueio de devolução", [this] { gravaObservacaoDepois(); });
}

void TF_ParametrosVendaDetalhe::B_GravaClick() {
    passosGravacao_.Executa();
    close();
}

void TF_ParametrosVendaDetalhe::gravaObservacaoAntes() {
    db::Query& observacao = lista_.Q_ObservacaoBloqueioDevolucao;
    if (observacao.State() != db::DataSetState::Edit) return;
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
    if (observacao.State() != db::DataSetState::Edit || conexao.InTransaction()) return;
    conexao.StartTransaction();
    try {
        observacao.Post();
        if (observacao.CachedUpdates()) observacao.ApplyUpdates();
        if (conexao.InTransaction()) conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction()) conexao.Rollback();
        observacao.Edit();
        throw;
    }
    if (observacao.CachedUpdates()) observacao.CommitUpdates();
}

void TF_ParametrosVendaDetalhe::B_VerificaClick() {
    validacao::VerificaTodasAsRegras(*this);
}

void TF_ParametrosVendaDetalhe::B_NovoClick() {
    TCF_DetailGridXE::B_NovoClick();
    Escreve("RECOLHIMENTO_FUNDEINFRA", db::Value("A"));
}

// --- close --------------------------------------------------------------------------------

bool TF_ParametrosVendaDetalhe::FormCloseQuery() {
    for (const auto& guarda : GuardasFechamento) {
        if (!guarda()) return false;
    }
    return FormClose();
}

bool TF_ParametrosVendaDetalhe::FormClose() {
    if (!TCF_DetailGridXE::FormClose()) return false;
    db::Query& observacao = lista_.Q_ObservacaoBloqueioDevolucao;
    if (observacao.State() == db::DataSetState::Edit) observacao.Post();
    observacao.Close();
    return true;
}

// --- price-table numbers --------------------------------------------------------------------

void TF_ParametrosVendaDetalhe::ExisteInconsistenciaNumeroTabela(bool Descentralizada,
                                                                 double CODIGO_EMPRESA) {
    if (!emEdicao(lista_.MainTable)) return;
    VerificaNumeroTabelaUnico(*lista_.MainTable.GetConnection(), Descentralizada, CODIGO_EMPRESA);
}

}  // namespace korva::parametros
