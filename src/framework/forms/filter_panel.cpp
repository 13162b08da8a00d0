/*
 * Connects the form's two filter items to the buttons of the first FilterPanel found among its
 * descendant widgets, and shows or hides the items to match.
 */
#include "framework/forms/filter_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

namespace korva::framework {

bool LocalizaFiltro(QWidget& form, QAction& localizar, QAction& limparFiltro) {
    FilterPanel* panel = nullptr;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // FilterPanel is not a QObject, so each widget is tested with dynamic_cast instead of
        // qobject_cast.
        if ((panel = dynamic_cast<FilterPanel*>(widget))) break;
    }
    const bool found = panel && panel->SearchButton() && panel->ClearFilterButton();
    // Every earlier connection is dropped first, so repeated calls never stack up several clicks
    // for one trigger. A panel lacking either button counts as not found.
    QObject::disconnect(&localizar, &QAction::triggered, nullptr, nullptr);
    QObject::disconnect(&limparFiltro, &QAction::triggered, nullptr, nullptr);
    if (found) {
        QAbstractButton* search = panel->SearchButton();
        QAbstractButton* clear = panel->ClearFilterButton();
        QObject::connect(&localizar, &QAction::triggered, search, &QAbstractButton::click);
        QObject::connect(&limparFiltro, &QAction::triggered, clear, &QAbstractButton::click);
    }
    localizar.setVisible(found);
    limparFiltro.setVisible(found);
    return found;
}

}  // namespace korva::framework
