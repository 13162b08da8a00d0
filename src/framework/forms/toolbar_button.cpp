/*
 * Creates and places the forms' toolbar buttons and tracks their visibility and read-only
 * permission. Every button is built by novoBotao with the same look, then either appended, or
 * inserted next to a given button; when that button is not on the toolbar, the new one is appended
 * at the end. Visibility goes through the QAction that the toolbar keeps for each of its widgets.
 * The read-only permission is a dynamic property on the button.
 */
#include "framework/forms/toolbar_button.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace korva::framework {

namespace {

// Dynamic property name. An object without it reads as false, because an invalid QVariant converts
// to false.
constexpr const char* kPropriedadeConsulta = "korvaPermitidoEmConsulta";

QToolButton* novoBotao(QToolBar& toolBar, const BotaoBarra& botao) {
    auto* button = new QToolButton(&toolBar);
    button->setObjectName(QString::fromUtf8(botao.nome));
    button->setText(QString::fromUtf8(botao.legenda));
    // The hint serves both as the tooltip and as the status bar text.
    button->setToolTip(QString::fromUtf8(botao.dica));
    button->setStatusTip(QString::fromUtf8(botao.dica));
    button->setAutoRaise(true);
    // As on the ERP's toolbars: Enter and Tab walk the form's fields, never the buttons.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A disabled button drops its navy for grey, so it reads as not available.
    button->setStyleSheet(
        QStringLiteral("QToolButton { font-weight: bold; color: navy; }"
                       "QToolButton:disabled { color: #a0a0a0; }"));
    return button;
}

}  // namespace

QToolButton* CriaBotao(QToolBar& toolBar, const BotaoBarra& botao) {
    QToolButton* button = novoBotao(toolBar, botao);
    toolBar.addWidget(button);
    return button;
}

QToolButton* CriaBotaoApos(QToolBar& toolBar, const BotaoBarra& botao, QToolButton& anterior) {
    QToolButton* button = novoBotao(toolBar, botao);
    const QList<QAction*> actions = toolBar.actions();
    // Stops one short of the end, because after the last action there is nothing to insert before.
    // A match there falls to addWidget, like no match at all. Example: actions [A, B] with
    // anterior = B; i takes only 0, and the new button is appended right after B.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        if (toolBar.widgetForAction(actions[i]) == &anterior) {
            toolBar.insertWidget(actions[i + 1], button);
            return button;
        }
    }
    toolBar.addWidget(button);
    return button;
}

QToolButton* CriaBotaoAntes(QToolBar& toolBar, const BotaoBarra& botao, QToolButton& seguinte) {
    QToolButton* button = novoBotao(toolBar, botao);
    for (QAction* action : toolBar.actions()) {
        if (toolBar.widgetForAction(action) == &seguinte) {
            // insertWidget places the button before the given action, that is, right before
            // seguinte.
            toolBar.insertWidget(action, button);
            return button;
        }
    }
    toolBar.addWidget(button);
    return button;
}

void PermiteEmConsulta(QToolButton& button) {
    button.setProperty(kPropriedadeConsulta, true);
}

bool PermitidoEmConsulta(const QObject& object) {
    return object.property(kPropriedadeConsulta).toBool();
}

void MostraBotao(QToolBar& toolBar, QToolButton& button, bool visible) {
    for (QAction* action : toolBar.actions()) {
        if (toolBar.widgetForAction(action) == &button) {
            // QToolBar follows the visibility of its own action for an inserted widget, not the
            // widget's own visibility.
            action->setVisible(visible);
            return;
        }
    }
}

bool BotaoVisivel(const QToolBar& toolBar, const QToolButton& button) {
    for (QAction* action : toolBar.actions()) {
        if (toolBar.widgetForAction(action) == &button) return action->isVisible();
    }
    // A button that this toolbar does not hold falls back to its own hidden flag.
    return !button.isHidden();
}

}  // namespace korva::framework
