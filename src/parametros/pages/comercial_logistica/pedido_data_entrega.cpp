/*
 * Builds and drives the order delivery-date page. The top holds the record's on/off box, the
 * exception form and the maximum days. Below are a tab bar of week versions over an editable week
 * grid, and a tab of user exceptions. The tab bar is filled from Q_DescricaoAbaDataEntrega. The
 * current tab picks the version that Q_TabelaHorariosDataEntrega loads through its region and line
 * parameters, and that version is kept in versaoAtual_. Week rows are posted and written one at a
 * time from the grid. Switching on, adding or removing a version, and switching off all write at
 * once through the week helpers and then reload the tabs.
 */
#include "parametros/pages/comercial_logistica/pedido_data_entrega.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/column_flags.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/jobs/hora_dia.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// One version of the week: the general rows (both keys 0), a region's rows without a line,
// or a line's rows without a region.
constexpr const char* kSqlSemana =
    "SELECT /*PRG#4512*/ DISTINCT DECODE(P.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, "
    "'Terça-Feira', 4, 'Quarta-Feira', 5, 'Quinta-Feira', 6, 'Sexta-Feira', 7, 'Sábado') "
    "DESCRICAO_SEMANA, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(P.ATE_HORARIO), 1, 5) "
    "DESC_ATE_HORARIO, P.ATE_NUMERO_DIAS, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(P.APOS_HORARIO), "
    "1, 5) DESC_APOS_HORARIO, P.APOS_NUMERO_DIAS, P.ID_PARAMETROS_DT_ENTREGA_PED, "
    "P.CODIGO_EMPRESA, P.DIA_SEMANA, P.ATE_HORARIO, P.APOS_HORARIO, P.SEQUENCIAL_REGIAO_VENDA, "
    "P.SEQUENCIAL_LINHA FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = "
    ":CODIGO_EMPRESA AND ((:SEQUENCIAL_REGIAO_VENDA = 0 AND :SEQUENCIAL_LINHA = 0 AND "
    "P.SEQUENCIAL_REGIAO_VENDA IS NULL AND P.SEQUENCIAL_LINHA IS NULL) OR "
    "(:SEQUENCIAL_REGIAO_VENDA > 0 AND P.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA AND "
    "P.SEQUENCIAL_LINHA IS NULL) OR (:SEQUENCIAL_LINHA > 0 AND P.SEQUENCIAL_LINHA = "
    ":SEQUENCIAL_LINHA AND P.SEQUENCIAL_REGIAO_VENDA IS NULL)) ORDER BY P.DIA_SEMANA";

// The versions as tabs: "Geral", the regions by name, the lines by description. Tab
// positions run on across regions and lines, and each row says its kind (G, R, L): a region
// and a line of the same position or key are never taken for one another.
constexpr const char* kSqlAbas =
    "SELECT /*PRG#4512*/ ROW_NUMBER() OVER (ORDER BY A.ORDEM, A.DESCRICAO) - 1 INDICE, A.TIPO, "
    "A.SEQUENCIAL, A.DESCRICAO FROM (SELECT 0 ORDEM, 'G' TIPO, 0 SEQUENCIAL, 'Geral' DESCRICAO "
    "FROM DUAL UNION ALL SELECT 1 ORDEM, 'R' TIPO, RV.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, "
    "RV.NOME DESCRICAO FROM KORVA_FIN.REGIAO_VENDA RV WHERE EXISTS (SELECT 1 FROM "
    "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
    "P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA) UNION ALL SELECT 2 ORDEM, 'L' "
    "TIPO, L.SEQUENCIAL_LINHA SEQUENCIAL, L.DESCRICAO DESCRICAO FROM KORVA_VEN.LINHA L WHERE "
    "EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = "
    ":CODIGO_EMPRESA AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA)) A ORDER BY 1";

// The lookup text is split around the company code. Lines that already have week rows for the
// company are left out, so this lookup can add a line only once.
constexpr const char* kTextoLinhas =
    "SELECT L.CODIGO_LINHA \"Código\",        L.DESCRICAO  \"Descrição\"   FROM KORVA_VEN.LINHA "
    "L  WHERE NOT EXISTS (SELECT 1                      FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED "
    "P                     WHERE P.CODIGO_EMPRESA = ";
constexpr const char* kTextoLinhasFim =
    "                      AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA )   ORDER BY L.DESCRICAO  "
    "ASC ";
// Regions are filtered by their own company here. adicionaVersao appends the rest, which leaves
// out regions that already have week rows for the company.
constexpr const char* kTextoRegioes =
    "SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\",        RV.NOME \"Descrição\"   FROM "
    "KORVA_FIN.REGIAO_VENDA RV  WHERE RV.CODIGO_EMPRESA =  ";

constexpr const char* kHoraInvalida = "Atenção! Hora Inválida. Por favor verifique.";
constexpr const char* kDesativa =
    "Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja continuar?";
// ATE_NUMERO_DIAS and APOS_NUMERO_DIAS both show this same caption in the week grid.
constexpr const char* kDiasEntrega = "Data Entrega Maior ou  Igual Data Emissão mais 'n' dias";

// User exceptions are written at once. The add text ends right after PC.CODIGO_EMPRESA =, so the
// company code must be appended before the text can run.
const GradeCompanheira kUsuariosDataEntrega{
    .query = "Q_ExcecoesUsuarioDataEntrega",
    .sql =
        "SELECT /*PRG#4512*/ U.USUARIO, U.ID_USUARIO_EXCECAO_DT_ENTREGA, U.CODIGO_EMPRESA "
        "FROM KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA U WHERE U.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA ORDER BY U.USUARIO",
    .tabela = "KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA",
    .colunaId = "ID_USUARIO_EXCECAO_DT_ENTREGA",
    .sequencia = "KORVA_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA",
    .parametroEmpresa = "CODIGO_EMPRESA",
    .colunas = {{"USUARIO", "Usuário"}},
    .aplicacao = AplicacaoGrade::Imediata,
    .textoAdicionaUsuario =
        "SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  "
        " AND NOT EXISTS(SELECT 1 FROM KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA PC WHERE PC.USUARIO = "
        "F.USERNAME AND PC.CODIGO_EMPRESA = "};

// True while the query holds an unposted row, whether new or changed.
bool editando(const db::Query& query) {
    return query.State() == db::DataSetState::Edit || query.State() == db::DataSetState::Insert;
}

// A question with a warning icon, Yes and No; only Yes goes on.
bool PerguntaAviso(const QString& texto) {
    // The box is parented to the modal dialog in front, or else to the active window, so it opens
    // over what the user is looking at.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, framework::kTituloModulo, texto,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default, so pressing Enter declines the deletion.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The cell editors of the week table: the cut-off hour typed through the hour mask and
// refused when it is no hour of the day; Tab or Enter posts the row.
class EditorSemana : public QStyledItemDelegate {
  public:
    EditorSemana(framework::DBGrid& grade, db::Query& semana)
        : QStyledItemDelegate(&grade), grade_(grade), semana_(semana) {
        // Every editor close except a revert posts the week row if the grid put it into edit. The
        // post runs BeforePost and AfterPost from configuraSemana, so each edited row reaches the
        // database as soon as its cell closes.
        connect(this, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
                    if (dica == QAbstractItemDelegate::RevertModelCache) return;
                    framework::RunHandler([this] {
                        if (semana_.State() == db::DataSetState::Edit) semana_.Post();
                    });
                });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* linha = qobject_cast<QLineEdit*>(editor); linha && ehHora(index)) {
            // The mask requires the first hour digit and lets the other three digits stay blank,
            // shown as '_'.
            linha->setInputMask(QStringLiteral("90:00;_"));
        }
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* linha = qobject_cast<QLineEdit*>(editor);
        if (linha && ehHora(index)) {
            // Blanks count as zeros, so 07:3_ is checked and stored as 07:30. An hour that fails
            // HoraValida only warns and returns without touching the model, so the cell keeps its
            // old value.
            const QString hora = linha->displayText().replace(u'_', u'0');
            if (!HoraValida(hora.toStdString())) {
                framework::MensagemAviso(QString::fromUtf8(kHoraInvalida));
                return;
            }
            model->setData(index, hora, Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    // The column is matched by the grid's field name, so only DESC_ATE_HORARIO gets the mask and
    // the check; ATE_NUMERO_DIAS uses the default editor.
    bool ehHora(const QModelIndex& index) const {
        return grade_.FieldNameAt(index.column()) == QStringLiteral("DESC_ATE_HORARIO");
    }

    framework::DBGrid& grade_;
    db::Query& semana_;
};

}  // namespace

// Both queries use the record's connection, so the week rows and the record are written on the
// same connection that adicionaVersao wraps in one transaction.
PedidoDataEntrega::PedidoDataEntrega(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha),
      Q_TabelaHorariosDataEntrega(registro.Registro().GetConnection()),
      DS_TabelaHorariosDataEntrega(&Q_TabelaHorariosDataEntrega),
      Q_DescricaoAbaDataEntrega(registro.Registro().GetConnection()),
      folha_(folha),
      registro_(registro) {
    setObjectName(QStringLiteral("PedidoDataEntrega"));
    // Must run before criaTabela binds the grid to the week query.
    configuraSemana();
    // Created before criaExcecoes, which builds its grid from this object.
    Q_ExcecoesUsuarioDataEntrega = new GradeCompanheiraLigada(kUsuariosDataEntrega, registro, this);
    db::DataSource& fonte = registro.FonteRegistro();

    auto* layout = new QVBoxLayout(&folha);
    auto* topo = new QHBoxLayout;
    ckbValidarDataEntregaPedido = CriaCaixaMarcar({.coluna = "VALIDAR_DATA_ENTREGA_PEDIDO",
                                                   .nome = "ckbValidarDataEntregaPedido",
                                                   .legenda = "Ativar"},
                                                  fonte, &folha);
    // A number column: 1 checked, 0 clear.
    ckbValidarDataEntregaPedido->SetValues(db::Value(1), db::Value(0));
    topo->addWidget(ckbValidarDataEntregaPedido);
    rdgTipoValidacaoData =
        CriaGrupoRadio({.coluna = "TIPO_VALIDACAO_DATA_ENTREGA",
                        .nome = "rdgTipoValidacaoData",
                        .legenda = "Forma de Exceção",
                        .colunas = 2,
                        .itens = {{"Região de Venda", "R"}, {"Linha de Produto", "L"}}},
                       fonte, &folha);
    topo->addWidget(rdgTipoValidacaoData);
    auto* maximo = new QLabel(QStringLiteral("Dias Máximo Entrega"), &folha);
    dbMaximoDiasEntrega = CriaEditNumero({.coluna = "DIAS_MAXIMO_ENTREGA",
                                          .nome = "dbMaximoDiasEntrega",
                                          .legenda = "Dias Máximo Entrega"},
                                         fonte, &folha);
    dbMaximoDiasEntrega->setMaximumWidth(60);
    maximo->setBuddy(dbMaximoDiasEntrega);
    topo->addWidget(maximo);
    topo->addWidget(dbMaximoDiasEntrega);
    rgMaximoDiasEntrega = CriaGrupoRadio({.coluna = "TIPO_DIAS_MAXIMO_ENTREGA",
                                          .nome = "rgMaximoDiasEntrega",
                                          .legenda = "",
                                          .colunas = 2,
                                          .itens = {{"Dias Corridos", "C"}, {"Dias Úteis", "U"}}},
                                         fonte, &folha);
    topo->addWidget(rgMaximoDiasEntrega);
    topo->addStretch();
    layout->addLayout(topo);

    pgDataEntrega = new QTabWidget(&folha);
    pgDataEntrega->setObjectName(QStringLiteral("pgDataEntrega"));
    pgDataEntrega->addTab(criaTabela(*pgDataEntrega), QStringLiteral("Data Entrega"));
    pgDataEntrega->addTab(criaExcecoes(*pgDataEntrega), QStringLiteral("Exceções"));
    layout->addWidget(pgDataEntrega, 1);

    connect(ckbValidarDataEntregaPedido, &QCheckBox::clicked, this, [this](bool marcada) {
        framework::RunHandler([this, marcada] { ckbValidarDataEntregaPedidoClick(marcada); });
    });
    // Tab changes made while the bar is being rebuilt are ignored. CarregaAbasDataEntrega runs the
    // change once by itself after it sets the index.
    connect(tabControlDataEntrega, &QTabBar::currentChanged, this, [this](int) {
        if (carregandoAbas_) return;
        framework::RunHandler([this] { tabControlDataEntregaChange(); });
    });
    // Connected only after both tab pages exist, because criaTabela and criaExcecoes create these
    // buttons.
    LigaClique(*btnAdicionarExcecaoRegiaoVenda, *this,
               [this] { btnAdicionarExcecaoRegiaoVendaClick(); });
    LigaClique(*btnExcluirExcecaoRegiaoVenda, *this,
               [this] { btnExcluirExcecaoRegiaoVendaClick(); });
    LigaClique(*btnIncluiExcecaoDataEntrega, *this, [this] { btnIncluiExcecaoDataEntregaClick(); });
    LigaClique(*btnExcluiExcecaoDataEntrega, *this, [this] { btnExcluiExcecaoDataEntregaClick(); });
}

PedidoDataEntrega::~PedidoDataEntrega() {
    // The grid belongs to the page's widget tree and can outlive this object's data source member,
    // so the grid is detached from it here.
    cxgTabelaHorariosDataEntrega->SetDataSource(nullptr);
}

void PedidoDataEntrega::configuraSemana() {
    db::Query& semana = Q_TabelaHorariosDataEntrega;
    semana.SetName("Q_TabelaHorariosDataEntrega");
    semana.SetSQLText(kSqlSemana);
    // Cached updates, with AfterPost applying and committing, write each posted row on its own,
    // keyed by ID_PARAMETROS_DT_ENTREGA_PED into PARAMETROS_DT_ENTREGA_PED.
    semana.SetCachedUpdates(true);
    semana.UpdateOptions().UpdateTableName = "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED";
    semana.UpdateOptions().KeyFields = "ID_PARAMETROS_DT_ENTREGA_PED";
    semana.AfterOpen = [](db::Query& q) {
        framework::SetFlagKey(q, {"ID_PARAMETROS_DT_ENTREGA_PED"});
        framework::SetFlagField(q, {"DESC_ATE_HORARIO", "DESC_APOS_HORARIO", "DESCRICAO_SEMANA"},
                                framework::kSemFlags);
        q.FieldByName("DESCRICAO_SEMANA").SetDisplayLabel("Dia Semana");
        q.FieldByName("DESC_ATE_HORARIO").SetDisplayLabel("Até Horário");
        q.FieldByName("ATE_NUMERO_DIAS").SetDisplayLabel(kDiasEntrega);
        q.FieldByName("DESC_APOS_HORARIO").SetDisplayLabel("Após Horário");
        q.FieldByName("APOS_NUMERO_DIAS").SetDisplayLabel(kDiasEntrega);
    };
    // The derived columns follow the typed ones: the second rule starts at the cut-off and
    // asks one day more.
    semana.BeforePost = [](db::Query& q) {
        // Blanks from the mask become zeros, as in the editor. For example, 07:30 typed with
        // ATE_NUMERO_DIAS 2 gives ATE_HORARIO and APOS_HORARIO the same HoraParaFracaoDia value,
        // DESC_APOS_HORARIO 07:30 and APOS_NUMERO_DIAS 3.
        std::string texto = q.FieldByName("DESC_ATE_HORARIO").AsString();
        for (char& c : texto) {
            if (c == '_') c = '0';
        }
        const double hora = HoraParaFracaoDia(texto);
        q.FieldByName("ATE_HORARIO").SetAsFloat(hora);
        q.FieldByName("DESC_APOS_HORARIO")
            .SetAsString(q.FieldByName("DESC_ATE_HORARIO").AsString());
        q.FieldByName("APOS_HORARIO").SetAsFloat(hora);
        q.FieldByName("APOS_NUMERO_DIAS")
            .SetAsInteger(q.FieldByName("ATE_NUMERO_DIAS").AsInteger() + 1);
    };
    semana.AfterPost = [](db::Query& q) {
        // The single posted row is written, then marked as applied, so the next post sends only
        // its own row.
        q.ApplyUpdates();
        q.CommitUpdates();
    };
    // The tab query has no update options; it is only read.
    Q_DescricaoAbaDataEntrega.SetName("Q_DescricaoAbaDataEntrega");
    Q_DescricaoAbaDataEntrega.SetSQLText(kSqlAbas);
}

QWidget* PedidoDataEntrega::criaTabela(QWidget& pai) {
    auto* pagina = new QWidget(&pai);
    pagina->setObjectName(QStringLiteral("tabTabelaDataEntrega"));
    auto* layout = new QHBoxLayout(pagina);
    auto* coluna = new QVBoxLayout;
    tabControlDataEntrega = new QTabBar(pagina);
    tabControlDataEntrega->setObjectName(QStringLiteral("tabControlDataEntrega"));
    tabControlDataEntrega->setExpanding(false);
    tabControlDataEntrega->setMinimumHeight(28);
    coluna->addWidget(tabControlDataEntrega);
    cxgTabelaHorariosDataEntrega = new framework::DBGrid(pagina);
    cxgTabelaHorariosDataEntrega->setObjectName(QStringLiteral("cxgTabelaHorariosDataEntrega"));
    // The grid accepts edits, but SetEditableFields limits them to the cut-off hour and its day
    // count. The second rule's columns are always derived.
    cxgTabelaHorariosDataEntrega->SetReadOnly(false);
    cxgTabelaHorariosDataEntrega->SetHiddenFields(
        {QStringLiteral("ID_PARAMETROS_DT_ENTREGA_PED"), QStringLiteral("CODIGO_EMPRESA"),
         QStringLiteral("DIA_SEMANA"), QStringLiteral("ATE_HORARIO"),
         QStringLiteral("APOS_HORARIO"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
         QStringLiteral("SEQUENCIAL_LINHA")});
    cxgTabelaHorariosDataEntrega->SetEditableFields(
        {QStringLiteral("DESC_ATE_HORARIO"), QStringLiteral("ATE_NUMERO_DIAS")});
    cxgTabelaHorariosDataEntrega->SetDataSource(&DS_TabelaHorariosDataEntrega);
    // The delegate is created with the grid as its parent, and it posts through the same week
    // query the grid shows.
    cxgTabelaHorariosDataEntrega->setItemDelegate(
        new EditorSemana(*cxgTabelaHorariosDataEntrega, Q_TabelaHorariosDataEntrega));
    cxgTabelaHorariosDataEntrega->horizontalHeader()->setSectionResizeMode(
        QHeaderView::ResizeToContents);
    cxgTabelaHorariosDataEntrega->horizontalHeader()->setStretchLastSection(true);
    cxgTabelaHorariosDataEntrega->verticalHeader()->setDefaultSectionSize(22);
    coluna->addWidget(cxgTabelaHorariosDataEntrega, 1);
    layout->addLayout(coluna, 1);

    auto* botoes = new QVBoxLayout;
    btnAdicionarExcecaoRegiaoVenda =
        CriaBotaoAcao("btnAdicionarExcecaoRegiaoVenda", "A&diciona Exceções", pagina);
    btnExcluirExcecaoRegiaoVenda =
        CriaBotaoAcao("btnExcluirExcecaoRegiaoVenda", "E&xclui Exceção", pagina);
    botoes->addWidget(btnAdicionarExcecaoRegiaoVenda);
    botoes->addWidget(btnExcluirExcecaoRegiaoVenda);
    botoes->addStretch();
    layout->addLayout(botoes);
    return pagina;
}

QWidget* PedidoDataEntrega::criaExcecoes(QWidget& pai) {
    auto* pagina = new QWidget(&pai);
    pagina->setObjectName(QStringLiteral("tabExcecoesDataEntrega"));
    auto* layout = new QHBoxLayout(pagina);
    layout->addWidget(Q_ExcecoesUsuarioDataEntrega->CriaGrade(
                          pagina, QStringLiteral("cxgExcecoesUsuarioDataEntrega")),
                      1);
    auto* botoes = new QVBoxLayout;
    btnIncluiExcecaoDataEntrega =
        CriaBotaoAcao("btnIncluiExcecaoDataEntrega", "Inclui Exceção", pagina);
    btnExcluiExcecaoDataEntrega =
        CriaBotaoAcao("btnExcluiExcecaoDataEntrega", "Exclui Exceção", pagina);
    botoes->addWidget(btnIncluiExcecaoDataEntrega);
    botoes->addWidget(btnExcluiExcecaoDataEntrega);
    botoes->addStretch();
    layout->addLayout(botoes);
    return pagina;
}

// Any value other than R, including an empty one, means versions are added by product line.
bool PedidoDataEntrega::porRegiao() const {
    return registro_.Registro().FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").AsString() == "R";
}

int PedidoDataEntrega::empresa() const {
    return static_cast<int>(registro_.CodigoEmpresa().toInt());
}

// Right-to-left places the caption to the left of the check box.
void PedidoDataEntrega::AlinhaLegendaAtivar() {
    ckbValidarDataEntregaPedido->setLayoutDirection(Qt::RightToLeft);
}

void PedidoDataEntrega::ReabreExcecoesUsuario() {
    Q_ExcecoesUsuarioDataEntrega->Reabre();
}

// The page is active only when the record is open and VALIDAR_DATA_ENTREGA_PEDIDO is exactly 1.
// When it is not, both week queries close and the grid empties. The tab bar is disabled but keeps
// its tabs.
void PedidoDataEntrega::HabilitaDataEntrega() {
    const bool ativa =
        registro_.Registro().Active() &&
        registro_.Registro().FieldByName("VALIDAR_DATA_ENTREGA_PEDIDO").AsInteger() == 1;
    btnAdicionarExcecaoRegiaoVenda->setEnabled(ativa);
    btnExcluirExcecaoRegiaoVenda->setEnabled(ativa);
    tabControlDataEntrega->setEnabled(ativa);
    if (!ativa) {
        Q_TabelaHorariosDataEntrega.Close();
        Q_DescricaoAbaDataEntrega.Close();
        return;
    }
    CarregaAbasDataEntrega();
}

// The version to select is matched on kind and key together. With regiao and linha both 0, the
// kind is G with key 0, which is the Geral row. This keeps a region and a line with the same
// sequence apart.
void PedidoDataEntrega::CarregaAbasDataEntrega(VersaoSemana versao) {
    db::Query& abas = Q_DescricaoAbaDataEntrega;
    abas.Close();
    abas.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(empresa()));
    abas.Open();
    // Guards the removals and inserts below from running tabControlDataEntregaChange once per tab.
    carregandoAbas_ = true;
    while (tabControlDataEntrega->count() > 0) tabControlDataEntrega->removeTab(0);
    int selecionada = 0;
    const char* tipo = versao.regiao > 0 ? "R" : versao.linha > 0 ? "L" : "G";
    const int chave = versao.regiao > 0 ? versao.regiao : versao.linha;
    for (abas.First(); !abas.Eof(); abas.Next()) {
        const int indice = static_cast<int>(abas.FieldByName("INDICE").AsInteger());
        // Rows arrive in INDICE order starting at 0, so each tab is appended at the end and the
        // tab position equals INDICE. For example, Geral is 0, the regions by name are 1 to n, and
        // the lines follow. tabControlDataEntregaChange relies on this to Locate the row.
        tabControlDataEntrega->insertTab(
            indice, QString::fromStdString(abas.FieldByName("DESCRICAO").AsString()));
        if (abas.FieldByName("TIPO").AsString() == tipo &&
            abas.FieldByName("SEQUENCIAL").AsInteger() == chave) {
            selecionada = indice;
        }
    }
    // If the wanted version is not among the rows, Geral at position 0 stays selected.
    tabControlDataEntrega->setCurrentIndex(selecionada);
    carregandoAbas_ = false;
    // Called directly because the signal was ignored while loading, so the week always reloads,
    // even when the index did not change.
    tabControlDataEntregaChange();
    tabControlDataEntrega->update();
}

void PedidoDataEntrega::tabControlDataEntregaChange() {
    // A closed tab query, or a tab index not found in it, leaves both keys 0, and the general week
    // is loaded.
    versaoAtual_ = {};
    db::Query& abas = Q_DescricaoAbaDataEntrega;
    if (abas.Active() && abas.Locate("INDICE", db::Value(tabControlDataEntrega->currentIndex()))) {
        const std::string tipo = abas.FieldByName("TIPO").AsString();
        const int chave = static_cast<int>(abas.FieldByName("SEQUENCIAL").AsInteger());
        if (tipo == "R") versaoAtual_.regiao = chave;
        if (tipo == "L") versaoAtual_.linha = chave;
    }
    db::Query& semana = Q_TabelaHorariosDataEntrega;
    semana.Close();
    semana.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(empresa()));
    semana.ParamByName("SEQUENCIAL_REGIAO_VENDA").SetValue(db::Value(versaoAtual_.regiao));
    semana.ParamByName("SEQUENCIAL_LINHA").SetValue(db::Value(versaoAtual_.linha));
    semana.Open();
    // Geral cannot be deleted, so the delete button is enabled only on a region or line tab.
    btnAdicionarExcecaoRegiaoVenda->setEnabled(true);
    btnExcluirExcecaoRegiaoVenda->setEnabled(versaoAtual_.regiao > 0 || versaoAtual_.linha > 0);
}

void PedidoDataEntrega::HabilitaFormaExcecao() {
    // The exception form can change only while Geral is the only tab. Once a region or line
    // version exists the form is fixed, and with no tabs at all it is disabled too.
    rdgTipoValidacaoData->setEnabled(tabControlDataEntrega->count() == 1);
}

void PedidoDataEntrega::ckbValidarDataEntregaPedidoClick(bool marcada) {
    if (registro_.CodigoEmpresa().isNull()) return;
    db::Connection& conexao = *registro_.Registro().GetConnection();
    if (!registro_.PodeAlterar()) {
        // The week is written at once: a user who may not alter only sees it follow the box.
        HabilitaDataEntrega();
    } else if (marcada) {
        // Switching on writes the standard week for the company at once, then loads the tabs.
        CriaSemanaPadrao(conexao, empresa());
        HabilitaDataEntrega();
    } else if (Q_TabelaHorariosDataEntrega.Active() && !Q_TabelaHorariosDataEntrega.IsEmpty()) {
        if (PerguntaAviso(QString::fromUtf8(kDesativa))) {
            ExcluiSemanas(conexao, empresa());
            HabilitaDataEntrega();
            carregandoAbas_ = true;
            while (tabControlDataEntrega->count() > 0) tabControlDataEntrega->removeTab(0);
            carregandoAbas_ = false;
        } else {
            // Only the box goes back: the record's other unsaved edits stay.
            registro_.Escreve("VALIDAR_DATA_ENTREGA_PEDIDO", db::Value(1));
        }
    } else {
        HabilitaDataEntrega();
    }
    HabilitaFormaExcecao();
}

// A click that arrives while the button is disabled is ignored.
void PedidoDataEntrega::btnAdicionarExcecaoRegiaoVendaClick() {
    if (!btnAdicionarExcecaoRegiaoVenda->isEnabled()) return;
    adicionaVersao();
    HabilitaFormaExcecao();
}

void PedidoDataEntrega::adicionaVersao() {
    db::Query& registro = registro_.Registro();
    db::Connection& conexao = *registro.GetConnection();
    // The record's post (with its validation and its jobs) and the new version are written
    // together, or neither.
    const bool propria = !conexao.InTransaction();
    // Only a transaction started here is committed or rolled back here. Inside a caller's
    // transaction, the caller ends it.
    if (propria) conexao.StartTransaction();
    VersaoSemana versao;
    try {
        // A pending record edit is posted first, inside the same transaction as the version.
        if (editando(registro)) registro.Post();
        const std::string codigoEmpresa = registro_.CodigoEmpresaTexto();
        if (porRegiao()) {
            const std::string texto = std::string(kTextoRegioes) + codigoEmpresa +
                                      " AND NOT EXISTS (SELECT 1 FROM "
                                      "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE "
                                      "P.CODIGO_EMPRESA = " +
                                      codigoEmpresa +
                                      " AND P.SEQUENCIAL_REGIAO_VENDA = "
                                      "RV.SEQUENCIAL_REGIAO_VENDA)  ORDER BY RV.NOME ";
            const db::Value escolhida =
                registro_.Pesquisa().Open(texto, 1, 2, 2, framework::pgWordSearch);
            if (!escolhida.isNull()) versao.regiao = static_cast<int>(escolhida.toInt());
        } else {
            const std::string texto = std::string(kTextoLinhas) + codigoEmpresa + kTextoLinhasFim;
            const db::Value codigo =
                registro_.Pesquisa().Open(texto, 1, 2, 2, framework::pgWordSearch);
            if (!codigo.isNull()) {
                const auto linha = module::RetornaCampo("KORVA_VEN.LINHA", "SEQUENCIAL_LINHA",
                                                        "CODIGO_LINHA", codigo);
                if (linha) versao.linha = static_cast<int>(db::Value(*linha).toInt());
            }
        }
        // The new version starts as a copy of the general week. With no choice made, only the
        // record post is committed.
        if (versao.regiao > 0 || versao.linha > 0) CopiaSemanaGeral(conexao, empresa(), versao);
        if (propria) conexao.Commit();
    } catch (...) {
        if (propria && conexao.InTransaction()) conexao.Rollback();
        // On failure the record is put back in edit, so the page stays editable after the error is
        // shown.
        if (registro.State() == db::DataSetState::Browse && !registro.IsEmpty()) registro.Edit();
        throw;
    }
    // The record's cached post, now committed, is marked as applied so it is not sent again.
    if (registro.CachedUpdates()) registro.CommitUpdates();
    if (registro.State() == db::DataSetState::Browse && !registro.IsEmpty()) registro.Edit();
    // The tabs are reloaded with the new version selected.
    if (versao.regiao > 0 || versao.linha > 0) CarregaAbasDataEntrega(versao);
}

void PedidoDataEntrega::btnExcluirExcecaoRegiaoVendaClick() {
    const QString aba = tabControlDataEntrega->tabText(tabControlDataEntrega->currentIndex());
    if (framework::Confirma(QStringLiteral("Deseja excluir a Exceção por Região Venda (") + aba +
                            QStringLiteral(")?")) != QMessageBox::Yes) {
        return;
    }
    // The question is asked before this check, so answering Yes on Geral does nothing.
    if (versaoAtual_.regiao == 0 && versaoAtual_.linha == 0) return;  // "Geral" stays
    // The reload selects Geral again. The exception form is enabled again if Geral is now the only
    // tab.
    ExcluiVersaoSemana(*registro_.Registro().GetConnection(), empresa(), versaoAtual_);
    CarregaAbasDataEntrega();
    HabilitaFormaExcecao();
}

void PedidoDataEntrega::btnIncluiExcecaoDataEntregaClick() {
    Q_ExcecoesUsuarioDataEntrega->AdicionaUsuario();
}

void PedidoDataEntrega::btnExcluiExcecaoDataEntregaClick() {
    db::Query& usuarios = Q_ExcecoesUsuarioDataEntrega->Query;
    if (!usuarios.Active() || usuarios.IsEmpty()) return;
    if (framework::Confirma(QStringLiteral("Deseja excluir o registro?")) != QMessageBox::Yes)
        return;
    // The selected user exception is deleted and the deletion is written at once.
    usuarios.DeleteAndApply();
}

}  // namespace korva::parametros
