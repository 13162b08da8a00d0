/*
 * Builds the single-purpose dialog on top of the global form: a Sair button on the toolbar, and a
 * popup menu with Localizar (F9), Limpar Filtro (F10) and Sair (Ctrl+F4). Both Sair paths run
 * B_SairClick through RunHandler. LocalizaFiltro runs once in the constructor and once more on the
 * first show, when a derived form's widgets exist.
 */
#include "framework/forms/single_form.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "framework/forms/filter_panel.h"
#include "framework/forms/popup_menu.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"

namespace korva::framework {

TCF_Single_FormXE::TCF_Single_FormXE(QWidget* parent) : TCF_Global_FormXE(parent) {
    setObjectName(QStringLiteral("TCF_Single_FormXE"));
    B_Sair = CriaBotao(*ToolBar1, {"B_Sair", "&Sair", "Fechar a janela"});
    connect(B_Sair, &QToolButton::clicked, this, [this] { RunHandler([this] { B_SairClick(); }); });

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Localizar = AdicionaItem(*this, *Main_PopupMenu, "Localizar", QStringLiteral("Localizar"),
                             QKeySequence(Qt::Key_F9));
    LimparFiltro = AdicionaItem(*this, *Main_PopupMenu, "LimparFiltro",
                                QStringLiteral("Limpar Filtro"), QKeySequence(Qt::Key_F10));
    N2 = AdicionaSeparador(*Main_PopupMenu, "N2");
    Sair1 = AdicionaItem(*this, *Main_PopupMenu, "Sair1", QStringLiteral("&Sair"),
                         QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Localizar and LimparFiltro get no handler here; LocalizaFiltro wires them to a filter panel
    // or hides them.
    connect(Sair1, &QAction::triggered, this, [this] { RunHandler([this] { B_SairClick(); }); });
    UsaComoMenuDoForm(*this, *Main_PopupMenu);
    LocalizaFiltro();
}

bool TCF_Single_FormXE::LocalizaFiltro() {
    return framework::LocalizaFiltro(*this, *Localizar, *LimparFiltro);
}

void TCF_Single_FormXE::B_SairClick() {
    // close() rather than a dialog result, so that the form's closeEvent and its closing rules
    // run.
    close();
}

void TCF_Single_FormXE::showEvent(QShowEvent* event) {
    // A derived form builds its widgets after this constructor: look again once they exist.
    if (!filterLooked_) {
        // Set before the search, so later shows of the same form do not search again.
        filterLooked_ = true;
        LocalizaFiltro();
    }
    TCF_Global_FormXE::showEvent(event);
}

}  // namespace korva::framework
