/*
 * The lookup dialog. Open wraps the caller's SELECT as a subquery followed by a search marker and
 * an ordering marker, opens it, shows or hides the word-search panel by style, and runs the dialog
 * modally; the result is read from the current row before the query is closed. B_LocalizaClick
 * sets a WHERE condition with a bound parameter and puts the old SQL and parameter back when the
 * database refuses it. Enter in the word box searches, Enter elsewhere chooses, and escolhe marks
 * the choice and accepts.
 */
#include "framework/lookup/pesquisa_global.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "db/field.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/lookup/predicado.h"
#include "framework/main_connection.h"
#include "framework/message_box.h"
#include "framework/sql_lines.h"
#include "framework/wait_cursor.h"

namespace korva::framework {

namespace {

// The name of the one bind parameter that the search condition uses.
constexpr const char* kParametro = "PESQUISA";
// This column is hidden in the grid and removed from the search columns.
const QString kRowId = QStringLiteral("ROWID");

QAction* itemDeMenu(QMenu& menu, const char* name, const QString& caption,
                    const QKeySequence& key) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(key);
    // The dialog routes Enter and Escape itself; the keys are shown in the menu.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

}  // namespace

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(db::Connection* connection, QWidget* parent)
    : QDialog(parent), query(connection), cdsMain(&query) {
    setObjectName(QStringLiteral("TF_PesquisaGlobalXE"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    query.SetName("query");
    // A list of a large distributor's customers opens at once: rows are read as the grid
    // shows them.
    query.FetchOptions().onDemand = true;
    query.FetchOptions().rowsetSize = 100;

    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = CriaBotao(*toolBar, {"B_OK", "&OK", ""});
    B_Cancela = CriaBotao(*toolBar, {"B_Cancela", "&Cancela", ""});
    B_Localiza = CriaBotao(*toolBar, {"B_Localiza", "&Localizar", "Localiza um registro"});
    // Enabled only while the word box holds text, through the textChanged connection below.
    B_Localiza->setEnabled(false);
    layout->addWidget(toolBar);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QGridLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The order of these comparison captions is what the 1-based DefaultOperator of Open counts.
    ComboBox2->addItems(Comparacoes());
    auto* rotuloPalavra = new QLabel(QStringLiteral("Pesquisar:"), Panel1);
    rotuloPalavra->setObjectName(QStringLiteral("lblWord_Search"));
    rotuloPalavra->setBuddy(Word_Search);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // Upper case is the starting case option.
    RadioMaiuscula->setChecked(true);
    panelLayout->addWidget(rotuloPalavra, 0, 0);
    // The word box spans columns 1 to 3. Row 1 holds the search column, the comparison and the
    // case options, and column 3 takes the spare width.
    panelLayout->addWidget(Word_Search, 0, 1, 1, 3);
    panelLayout->addWidget(ComboBox1, 1, 1);
    panelLayout->addWidget(ComboBox2, 1, 2);
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch();
    panelLayout->addLayout(cases, 1, 3);
    panelLayout->setColumnStretch(3, 1);
    layout->addWidget(Panel1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->SetHiddenFields({kRowId});
    // One line per row, every column as wide as what it shows, the last one taking the rest.
    DBGrid1->setWordWrap(false);
    DBGrid1->setTextElideMode(Qt::ElideRight);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->SetDataSource(&cdsMain);
    // Columns are fitted to their contents again each time the grid's model resets.
    connect(&DBGrid1->Model(), &QAbstractItemModel::modelReset, this,
            [this] { DBGrid1->resizeColumnsToContents(); });
    layout->addWidget(DBGrid1, 1);
    // Room for a code and a full description.
    resize(760, 480);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Localizar"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut added to the dialog lets F3 search with the menu closed.
    addAction(Pesquisar1);
    // OK1 and Cancela1 are widget-scoped, so their keys do nothing on their own; keyPressEvent
    // triggers them.
    OK1 = itemDeMenu(*PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = itemDeMenu(*PopupMenu1, "Cancela1", QStringLiteral("Cancela"),
                          QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = itemDeMenu(*PopupMenu2, "Localizar1", QStringLiteral("Localizar"),
                            QKeySequence(Qt::Key_Return));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu2->popup(Word_Search->mapToGlobal(pos)); });
    // The filter sees Enter in the word box before the line edit and the dialog's key handling do.
    Word_Search->installEventFilter(this);

    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    // B_OK, OK1 and a row chosen in the grid all go through escolhe. B_Cancela and Cancela1
    // reject.
    connect(B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobalXE::escolhe);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { RunHandler([this] { B_LocalizaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this,
            [this] { RunHandler([this] { B_LocalizaClick(); }); });
    connect(OK1, &QAction::triggered, this, &TF_PesquisaGlobalXE::escolhe);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    // Localizar1 fires on Enter in the word box (see eventFilter): it searches, then hands focus
    // to the grid when nothing is found or the search is refused.
    connect(Localizar1, &QAction::triggered, this,
            [this] { RunHandler([this] { localizarPelaPalavra(); }); });
    connect(DBGrid1, &DBGrid::rowChosen, this, &TF_PesquisaGlobalXE::escolhe);
    connect(DBGrid1, &DBGrid::titleClicked, this,
            [this](int column) { RunHandler([this, column] { DBGrid1TitleClick(column); }); });
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() {
    // Members such as cdsMain are destroyed after this body, while the grid is a child widget
    // deleted later by the QDialog base. Detaching first keeps the grid from pointing at a data
    // source that no longer exists.
    DBGrid1->SetDataSource(nullptr);
}

db::Value TF_PesquisaGlobalXE::Open(const std::string& SQL, int ResultField, int DefaultField,
                                    int DefaultOperator, pgStyle Style,
                                    const std::string& OrderField) {
    // Closes the rows of the previous lookup before the SQL is replaced.
    query.Close();
    // The main connection is taken at the first Open, not at construction.
    if (!query.GetConnection()) query.SetConnection(&MainConnection());
    // Reset so that a dialog closed without a choice returns a null value.
    escolhido_ = false;
    // Nothing of an earlier lookup survives but the case option and the position.
    Word_Search->clear();
    ComboBox1->clear();

    // Wrapping the SELECT as a subquery lets its column aliases appear in the WHERE and ORDER BY
    // that follow. Example: OrderField "name" gives, in order, SELECT * FROM (, the caller's SQL,
    // ), the two markers, and ORDER BY with the quoted name.
    std::vector<std::string> lines = {"SELECT * FROM (", SQL, ")", std::string(kMarcaWhere),
                                      std::string(kMarcaOrderBy)};
    // An OrderField of only spaces counts as none.
    const QString order = QString::fromStdString(OrderField).trimmed();
    if (!order.isEmpty())
        lines.push_back("ORDER BY " + IdentificadorEntreAspas(order.toStdString()));
    query.SQL().Assign(std::move(lines));
    query.Open();

    const bool wordSearch = Style == pgWordSearch;
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        for (const db::Field* field : query.Fields()) {
            ComboBox1->addItem(QString::fromStdString(field->FieldName()));
        }
        // DefaultField counts every field, ROWID included, because it is applied before ROWID is
        // removed. Example: DefaultField 1 selects index 0, and 0 or a value past the end leaves
        // no item selected.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // Walks backwards, so a removal does not shift items still to be checked. The name match
        // ignores case.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            if (ComboBox1->itemText(i).compare(kRowId, Qt::CaseInsensitive) == 0) {
                ComboBox1->removeItem(i);
            }
        }
        // DefaultOperator 1 selects the first comparison.
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }

    // Blocks until escolhe accepts or the user rejects. The query stays open meanwhile, so the
    // result can be read from its current row.
    exec();

    db::Value result;
    // A result needs a choice, an open non-empty query and a ResultField in 1..FieldCount;
    // otherwise the Value stays default-constructed.
    if (escolhido_ && query.Active() && !query.IsEmpty() && ResultField >= 1 &&
        ResultField <= query.FieldCount()) {
        // ResultField is 1-based: ResultField 1 reads FieldAt(0) of the current row.
        result = query.FieldAt(ResultField - 1).AsVariant();
    }
    // Closed after the value is taken, so the long-lived dialog holds no rows between lookups.
    query.Close();
    return result;
}

int TF_PesquisaGlobalXE::B_LocalizaClick() {
    WaitCursor wait;
    // A refused search puts back the rows the user had, with their own condition and word.
    const std::vector<std::string> previous = query.SQL().Lines();
    // On the first search the parameter may not exist yet, hence FindParam and an empty Value.
    const db::Param* previousParam = query.FindParam(kParametro);
    const db::Value previousWord = previousParam ? previousParam->RawValue() : db::Value{};

    // The search column comes from the combo, quoted as an identifier, since it is an alias of the
    // wrapped SELECT.
    const std::string column = IdentificadorEntreAspas(ComboBox1->currentText().toStdString());
    QString word = Word_Search->text();
    std::string expression = column;
    // Upper and Lower fold the column and the word the same way, so the match ignores case;
    // Idêntico compares the word as typed. Example: "silva" with Maiúsculas becomes Upper(column)
    // against SILVA.
    if (RadioMaiuscula->isChecked()) {
        expression = "Upper(" + column + ")";
        word = word.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        expression = "Lower(" + column + ")";
        word = word.toLower();
    }
    // MontaPredicado gives the comparison's SQL text, which names the parameter, and the value to
    // bind for it.
    const Predicado predicado = MontaPredicado(ComboBox2->currentText(), word, kParametro);
    TrocaCondicaoPesquisa(query.SQL(), "WHERE " + expression + " " + predicado.sql);
    // Bound by name as a string, after the SQL has been changed.
    query.ParamByName(kParametro).SetAsString(predicado.valor.toStdString());
    try {
        query.Open();
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        // The rows the user had stay in place.
        query.SQL().Assign(previous);
        // FindParam, because the earlier SQL may have had no such parameter, as before a first
        // search.
        if (db::Param* param = query.FindParam(kParametro)) param->SetValue(previousWord);
        try {
            query.Open();
        } catch (const std::exception&) {
        }
        MensagemErro(message);
        return -1;
    }
    // Example: 1 row chooses it and closes the dialog, 0 rows leave an empty grid, and 2 or more
    // move to the first row.
    const int found = query.RecordCount();
    if (found == 1) {
        escolhe();
    } else if (found > 1) {
        query.First();
    }
    return found;
}

void TF_PesquisaGlobalXE::localizarPelaPalavra() {
    const int found = B_LocalizaClick();
    // With several rows, focus stays in the word box; one row has already closed the dialog.
    if (found == 0 || found == -1) DBGrid1->setFocus();
}

void TF_PesquisaGlobalXE::DBGrid1TitleClick(int column) {
    const QString field = DBGrid1->FieldNameAt(column);
    // A column without a field gives an empty name and is ignored.
    if (field.isEmpty()) return;
    WaitCursor wait;
    // Unlike the base form's title sort, there is no check for pending changes, since this grid is
    // read-only.
    TrocaOrdenacaoPesquisa(query.SQL(), field.toStdString());
    query.Open();
}

void TF_PesquisaGlobalXE::escolhe() {
    // Set before accept, so Open, once exec returns, knows the dialog closed on a choice.
    escolhido_ = true;
    accept();
}

void TF_PesquisaGlobalXE::keyPressEvent(QKeyEvent* event) {
    // Both the main Return key and the keypad Enter are handled; returning early keeps QDialog's
    // own Enter and Escape handling from running.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OK1->trigger();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Cancela1->trigger();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_PesquisaGlobalXE::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the word box are taken here; every other event passes on.
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Localizar1->trigger();
            // True consumes the key, so neither the line edit nor keyPressEvent sees it, and Enter
            // here searches instead of choosing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TF_PesquisaGlobal7::TF_PesquisaGlobal7(db::Connection* connection, QWidget* parent)
    : TF_PesquisaGlobalXE(connection, parent) {
    // Only the object name differs from the base dialog.
    setObjectName(QStringLiteral("TF_PesquisaGlobal7"));
}

}  // namespace korva::framework
