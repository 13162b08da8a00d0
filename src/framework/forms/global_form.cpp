/*
 * Base dialog of the forms. It builds a white toolbar strip over a stretching client area. An
 * application-wide event filter gives the form the first look at each key press: Enter moves the
 * focus to the next field unless a grid keeps it. On its first show the form is sized to fit the
 * screen and centred. Every close, including Esc through reject, must pass FormCloseQuery.
 */
#include "framework/forms/global_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "framework/column_flags.h"
#include "framework/controls/db_grid.h"
#include "framework/handler_guard.h"

namespace korva::framework {

namespace {

// Auto-fill with a white window colour paints the panel white regardless of the style's
// background.
QFrame* whitePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

}  // namespace

TCF_Global_FormXE::TCF_Global_FormXE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TCF_Global_FormXE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = whitePanel(this, "Panel_ToolBar");
    auto* stripLayout = new QVBoxLayout(Panel_ToolBar);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);

    Panel_TopToolBar = whitePanel(Panel_ToolBar, "Panel_TopToolBar");
    auto* topLayout = new QVBoxLayout(Panel_TopToolBar);
    topLayout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel_TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    // Being the bar's first item, this separator and Panel_Separator_1 come before every button a
    // derived form adds later.
    Template_Separator1 = ToolBar1->addSeparator();
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFrameShape(QFrame::VLine);
    ToolBar1->addWidget(Panel_Separator_1);
    topLayout->addWidget(ToolBar1);
    stripLayout->addWidget(Panel_TopToolBar);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    stripLayout->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("Panel_Client"));
    clientLayout_ = new QVBoxLayout(clientArea_);
    // Stretch 1 gives the client area all the height the toolbar strip does not use.
    layout->addWidget(clientArea_, 1);

    // The form sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

TCF_Global_FormXE::~TCF_Global_FormXE() {
    // qApp outlives the form, so the filter must be removed or the application would keep calling
    // into a destroyed object.
    qApp->removeEventFilter(this);
}

void TCF_Global_FormXE::SetFlagKey(db::Query& dataSet, const std::vector<std::string>& keys) {
    framework::SetFlagKey(dataSet, keys);
}

void TCF_Global_FormXE::SetFlagField(db::Query& dataSet, const std::vector<std::string>& names,
                                     db::FieldFlags flags) {
    framework::SetFlagField(dataSet, names, flags);
}

// The class must match exactly: a subclass of DBGrid returns null.
DBGrid* TCF_Global_FormXE::PlainDataGrid(QWidget* widget) {
    if (widget && widget->metaObject() == &DBGrid::staticMetaObject) {
        return static_cast<DBGrid*>(widget);
    }
    return nullptr;
}

bool TCF_Global_FormXE::IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void TCF_Global_FormXE::NextGridColumn(DBGrid& grid) {
    const int columns = grid.Model().columnCount();
    if (columns == 0) return;
    // The selection wraps: with 5 columns and index 4 selected, next is 5, so it goes back to 0.
    const int next = grid.SelectedIndex() + 1;
    grid.SetSelectedIndex(next >= columns ? 0 : next);
}

bool TCF_Global_FormXE::FormKeyPress(QKeyEvent* event) {
    // Only Return or Enter with no modifier, or only the keypad one, is handled. Shift+Enter and
    // Ctrl+Enter pass through.
    if (!IsEnter(event) || event->modifiers() & ~Qt::KeypadModifier) return false;
    QWidget* focus = QApplication::focusWidget();
    if (DBGrid* grid = PlainDataGrid(focus)) {
        NextGridColumn(*grid);
        // The grid moves to its next column but false lets the grid receive the key as well.
        return false;
    }
    // A cell editor open inside a grid keeps Enter to finish the cell.
    for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<DBGrid*>(w)) return false;
    }
    // Any other field passes focus to the next child, and the key is swallowed.
    focusNextChild();
    return true;
}

bool TCF_Global_FormXE::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key travels from the focus widget up its parents: judge it once, at the start.
        if (widget == QApplication::focusWidget() && widget->window() == this) {
            bool swallowed = false;
            // swallowed starts false, so if FormKeyPress does not return normally the key still
            // reaches its widget.
            RunHandler([&] { swallowed = FormKeyPress(static_cast<QKeyEvent*>(event)); });
            if (swallowed) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCF_Global_FormXE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show sizes and centres; later shows keep whatever size and place the user
    // gave the form.
    if (centred_) return;
    centred_ = true;
    // The layout is brought to its natural size first, so TamanhoInicial and the centring see
    // current hints.
    adjustSize();
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(TamanhoInicial(area.size()));
        move(area.center() - rect().center());
    }
}

QSize TCF_Global_FormXE::TamanhoInicial(const QSize& available) const {
    // Room for the title bar and the border the window manager adds around the form.
    const QSize room = available - QSize(16, 40);
    const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    return wanted.boundedTo(room).expandedTo(minimumSizeHint());
}

// Esc and other rejects go through close so that FormCloseQuery is asked. QDialog::closeEvent
// itself calls reject, and closing_ sends that call straight to QDialog::reject instead of closing
// again.
void TCF_Global_FormXE::reject() {
    if (closing_) {
        QDialog::reject();
    } else {
        close();
    }
}

void TCF_Global_FormXE::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // mayClose starts false, so unless FormCloseQuery returns true the close is refused.
    RunHandler([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    closing_ = true;
    QDialog::closeEvent(event);
    // Reset so that a later Esc goes through the question again.
    closing_ = false;
}

}  // namespace korva::framework
