#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace korva::framework {

// Adds an item to a form's popup menu; the form owns its shortcut, so the key works
// without opening the menu.
QAction* AdicionaItem(QWidget& form, QMenu& menu, const char* name, const QString& caption,
                      const QKeySequence& key = {});
QAction* AdicionaSeparador(QMenu& menu, const char* name);
// The menu pops up on a right click anywhere on the form.
void UsaComoMenuDoForm(QWidget& form, QMenu& menu);

}  // namespace korva::framework
