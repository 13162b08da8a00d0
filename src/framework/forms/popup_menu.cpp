/*
 * Helpers that build a form's popup menu: items with object names and optional shortcuts,
 * separators, and the link that pops the menu up on the form's right-click request.
 */
#include "framework/forms/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace korva::framework {

QAction* AdicionaItem(QWidget& form, QMenu& menu, const char* name, const QString& caption,
                      const QKeySequence& key) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // A window-wide context, together with adding the action to the form, lets the key fire
        // anywhere in the form's window while the menu is closed. An empty key adds nothing to the
        // form.
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action);
    }
    return action;
}

QAction* AdicionaSeparador(QMenu& menu, const char* name) {
    QAction* separator = menu.addSeparator();
    separator->setObjectName(QString::fromUtf8(name));
    return separator;
}

void UsaComoMenuDoForm(QWidget& form, QMenu& menu) {
    form.setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position arrives in form coordinates, hence mapToGlobal. The menu is the
    // connection's context, so the connection ends with the menu.
    QObject::connect(&form, &QWidget::customContextMenuRequested, &menu,
                     [&form, &menu](const QPoint& pos) { menu.popup(form.mapToGlobal(pos)); });
}

}  // namespace korva::framework
