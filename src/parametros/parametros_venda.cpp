/*
 * The sales-parameters list: a read-only grid over MainTable showing company code and name, a
 * total label under it, and toolbar rules that open the detail screen to create, alter or delete a
 * record. The screen registers itself in a process-wide pointer, which the detail screen's rules
 * use to reach MainTable. MainTable's hooks fill defaults after an insert and validate before a
 * post; after an open, post or delete they run the shared routines and refresh the total. Each
 * detail operation goes through comDetalhe, which creates a fresh detail screen, publishes it in
 * F_ParametrosVendaDetalhe while it runs, releases it and, for new and alter, reopens MainTable.
 */
#include "parametros/parametros_venda.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "db/connection.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "parametros/jobs/consultas_job.h"
#include "parametros/parametros_venda_detalhe.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/main_table.h"
#include "parametros/registro/new_record_defaults.h"
#include "parametros/registro/record_queries.h"
#include "parametros/validacao/blocos.h"

namespace korva::parametros {

namespace {

// A function-local static, initialised on first call: one slot for the whole process, so the last
// screen constructed is the one registered.
TF_ParametrosVenda*& listaAberta() {
    static TF_ParametrosVenda* screen = nullptr;
    return screen;
}

struct GridColumn {
    const char* objectName;
    const char* caption;
    const char* fieldName;
};

// The constructor's columnObjects array is indexed in parallel with this one, so both must keep
// the same length and order.
constexpr GridColumn kGridColumns[] = {
    {"cxGridParametrosDBTVCODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA"},
    {"cxGridParametrosDBTVRAZAO_SOCIAL", "Razão Social", "RAZAO_SOCIAL"},
};

// Every result column but the grid's own.
QStringList hiddenGridFields() {
    QStringList hidden;
    // A column stays visible only if its name equals one of the grid's field names; with result
    // columns CODIGO_EMPRESA, RAZAO_SOCIAL and X, only X is returned.
    for (const auto& name : mainQueryColumnNames()) {
        bool shown = false;
        for (const auto& column : kGridColumns) shown = shown || name == column.fieldName;
        if (!shown) hidden << QString::fromStdString(name);
    }
    return hidden;
}

}  // namespace

// Null while no list screen exists or after the registered one is destroyed.
TF_ParametrosVenda* F_ParametrosVenda() {
    return listaAberta();
}

TF_ParametrosVenda::TF_ParametrosVenda(db::Connection* connection, QWidget* parent)
    : TCF_EntryGridXE(connection, parent), TelaLista(MainTable.GetConnection()) {
    setObjectName(QStringLiteral("TF_ParametrosVenda"));
    setWindowTitle(QString::fromUtf8(kCaptionParametrosVenda));
    listaAberta() = this;

    // Filter, print and search are removed from the toolbar for this screen.
    for (QToolButton* hidden : {btnFiltro, btnImprime, btnPesquisa}) {
        framework::MostraBotao(*ToolBar1, *hidden, false);
    }

    // The base's general grid gives way to the screen's two-column grid.
    DBGrid1->SetDataSource(nullptr);
    DBGrid1->hide();

    cxGridParametros = new QWidget(ClientArea());
    cxGridParametros->setObjectName(QStringLiteral("cxGridParametros"));
    auto* gridLayout = new QVBoxLayout(cxGridParametros);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    cxGridParametrosDBTV = new framework::DBGrid(cxGridParametros);
    cxGridParametrosDBTV->setObjectName(QStringLiteral("cxGridParametrosDBTV"));
    cxGridParametrosDBTV->SetReadOnly(true);
    // The form takes its size from its contents: give the list room for a page of companies.
    cxGridParametrosDBTV->setMinimumSize(720, 420);
    cxGridParametrosDBTV->SetHiddenFields(hiddenGridFields());
    cxGridParametrosDBTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridParametrosDBTV->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGridParametrosDBTV->SetDataSource(&dsMainTable);
    // The code as narrow as its title and digits; the name takes the rest of the width.
    cxGridParametrosDBTV->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Each reopen resets the model and rebuilds the header sections, so the per-column resize
    // modes must be applied again every time.
    connect(&cxGridParametrosDBTV->Model(), &QAbstractItemModel::modelReset, this,
            [this] { ajustaColunas(); });
    gridLayout->addWidget(cxGridParametrosDBTV);
    lblTotalEmpresas = new QLabel(cxGridParametros);
    lblTotalEmpresas->setObjectName(QStringLiteral("lblTotalEmpresas"));
    lblTotalEmpresas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(lblTotalEmpresas);
    ClientLayout()->addWidget(cxGridParametros);

    // Each column description is created as a child of the grid, so the grid owns it, and it is
    // stored in the member at the same index.
    QObject** columnObjects[] = {&cxGridParametrosDBTVCODIGO_EMPRESA,
                                 &cxGridParametrosDBTVRAZAO_SOCIAL};
    for (std::size_t i = 0; i < std::size(kGridColumns); ++i) {
        auto* column = new QObject(cxGridParametrosDBTV);
        column->setObjectName(QString::fromUtf8(kGridColumns[i].objectName));
        column->setProperty("caption", QString::fromUtf8(kGridColumns[i].caption));
        column->setProperty("fieldName", QString::fromUtf8(kGridColumns[i].fieldName));
        *columnObjects[i] = column;
    }
    // Choosing a row (such as with a double click) runs the alter rule.
    connect(cxGridParametrosDBTV, &framework::DBGrid::rowChosen, this,
            [this] { framework::RunHandler([this] { btnAlteraClick(); }); });

    configureMainTable(MainTable);
    // These lambdas capture this; the destructor clears them before the screen is gone.
    MainTable.AfterInsert = [](db::Query& q) { applyNewRecordDefaults(q); };
    MainTable.BeforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    configureObservacaoBloqueioDevolucao(Q_ObservacaoBloqueioDevolucao, MainTable);

    Q_ValidaJob.SetName("Q_ValidaJob");
    Q_AtualizaParametrosNotificacao.SetName("Q_AtualizaParametrosNotificacao");
    Q_AtualizaParametrosCancelamento.SetName("Q_AtualizaParametrosCancelamento");
    Q_AtualizaParametroPontualidade.SetName("Q_AtualizaParametroPontualidade");
    Q_AtualizaParametroInatividade.SetName("Q_AtualizaParametroInatividade");
    Q_AtualizaParametroMaiorAcumulo.SetName("Q_AtualizaParametroMaiorAcumulo");
    Q_AtualizaParametroInadimplencia.SetName("Q_AtualizaParametroInadimplencia");
    // The job queries are named before they are configured.
    ConfiguraConsultasJobs(*this);
}

// The registration is cleared only if it still points here, so a newer list screen stays
// registered. The hooks capture this, and MainTable belongs to a base that outlives this part of
// the object, so they are removed here.
TF_ParametrosVenda::~TF_ParametrosVenda() {
    if (listaAberta() == this) listaAberta() = nullptr;
    MainTable.AfterInsert = nullptr;
    MainTable.BeforePost = nullptr;
    Q_ObservacaoBloqueioDevolucao.BeforeOpen = nullptr;
    cxGridParametrosDBTV->SetDataSource(nullptr);
}

TelaDetalhe* TF_ParametrosVenda::DetalheAberto() const {
    return F_ParametrosVendaDetalhe.data();
}

// Validation runs with a context over the record being posted and this screen, which gives access
// to the note and job queries.
void TF_ParametrosVenda::MainTableBeforePost(db::Query& dataSet) {
    validacao::ValidaRegistro(validacao::Contexto(dataSet, *this));
}

bool TF_ParametrosVenda::Fn_CalculoFaturamentoMetodoM() {
    return parametros::Fn_CalculoFaturamentoMetodoM(*MainTable.GetConnection());
}

void TF_ParametrosVenda::MainTableAfterOpen(db::Query& dataSet) {
    // The base's open handling runs first, then the shared routine with no extra hooks.
    TCF_EntryGridXE::MainTableAfterOpen(dataSet);
    mainTableAfterOpen(dataSet, {});
    // Captions after every open: the fields are created anew by each open.
    for (const auto& column : kGridColumns) {
        // FindField returns null when the result lacks the column; that column's caption is then
        // skipped.
        if (db::Field* field = dataSet.FindField(column.fieldName)) {
            field->SetDisplayLabel(column.caption);
        }
    }
    mostraTotal();
}

void TF_ParametrosVenda::MainTableAfterDelete(db::Query& dataSet) {
    TCF_EntryGridXE::MainTableAfterDelete(dataSet);
    mostraTotal();
}

// The after-post routine gets two hooks: one refreshes the buttons, the other supplies the detail
// screen's DANFE text, or an empty optional when no detail screen is open.
void TF_ParametrosVenda::MainTableAfterPost(db::Query& dataSet) {
    TCF_EntryGridXE::MainTableAfterPost(dataSet);
    MainTableHooks hooks;
    hooks.buttonRefresh = [this] { AtualizaBotoes(); };
    hooks.danfeText = [this]() -> std::optional<std::string> {
        if (!F_ParametrosVendaDetalhe) return std::nullopt;
        return F_ParametrosVendaDetalhe->TextoDadosAdicionaisDanfe();
    };
    mainTableAfterPost(dataSet, hooks);
    mostraTotal();
}

void TF_ParametrosVenda::ajustaColunas() {
    QHeaderView* header = cxGridParametrosDBTV->horizontalHeader();
    // Before the first open the header has fewer than two sections, and indexing them would fail.
    if (header->count() < 2) return;
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TF_ParametrosVenda::mostraTotal() {
    // An inactive table counts as 0. Only 1 takes the singular: 1 gives "1 empresa", while 0 gives
    // "0 empresas" and 3 gives "3 empresas".
    const int total = MainTable.Active() ? MainTable.RecordCount() : 0;
    lblTotalEmpresas->setText(total == 1 ? QStringLiteral("1 empresa")
                                         : QStringLiteral("%1 empresas").arg(total));
}

void TF_ParametrosVenda::showEvent(QShowEvent* event) {
    TCF_EntryGridXE::showEvent(event);
    // Restored from minimised (possibly under an open detail screen): MainTable keeps its
    // rows and the record being edited.
    if (event->spontaneous()) return;
    // A show made by the program reloads the list and puts the focus on the grid.
    framework::RunHandler([this] { btnLocalizaClick(); });
    cxGridParametrosDBTV->setFocus(Qt::OtherFocusReason);
}

void TF_ParametrosVenda::btnLocalizaClick() {
    reabreMainTable();
}

// Close then Open runs the query again; MainTableAfterOpen then sets the captions and the total
// again.
void TF_ParametrosVenda::reabreMainTable() {
    MainTable.Close();
    MainTable.Open();
}

template <typename Operation>
void TF_ParametrosVenda::comDetalhe(Operation&& operation, bool reopen) {
    // The detail screen is owned by this unique_ptr, and the pointer is published so that the
    // list's hooks and rules can reach it while the operation runs.
    auto detalhe = std::make_unique<TF_ParametrosVendaDetalhe>(*this);
    F_ParametrosVendaDetalhe = detalhe.get();
    // Clears the published pointer before destroying the screen, on both the success and the
    // failure path.
    auto release = [&] {
        F_ParametrosVendaDetalhe = nullptr;
        detalhe.reset();
    };
    try {
        operation(*detalhe);
    } catch (...) {
        release();
        // The list is made consistent before the error reaches the user; a failure of the
        // reopen itself must not hide the error that caused it.
        if (reopen) {
            try {
                reabreMainTable();
            } catch (...) {
            }
        }
        // The original exception is rethrown after cleanup, not one raised by the reopen.
        throw;
    }
    release();
    // On success the reopen happens after the screen is released.
    if (reopen) reabreMainTable();
}

void TF_ParametrosVenda::btnNovoClick() {
    comDetalhe([this](TF_ParametrosVendaDetalhe& detalhe) { detalhe.NovoRegistro(MainTable); },
               true);
}

void TF_ParametrosVenda::btnAlteraClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;  // a double click on no row
    comDetalhe([this](TF_ParametrosVendaDetalhe& detalhe) { detalhe.AlteraRegistro(MainTable); },
               true);
}

void TF_ParametrosVenda::btnExcluiClick() {
    // Deleting with no active or empty table does nothing.
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // The deleted row has left MainTable already: no reopen.
    comDetalhe(
        [this](TF_ParametrosVendaDetalhe& detalhe) { detalhe.ExcluiRegistro(MainTable, true); },
        false);
}

}  // namespace korva::parametros
