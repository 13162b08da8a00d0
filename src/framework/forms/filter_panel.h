#pragma once

class QAbstractButton;
class QAction;
class QWidget;

namespace korva::framework {

// A panel that filters a form's rows: it carries a search button and a clear-filter button.
// Implemented by a widget of the form; the form's popup items run its buttons.
class FilterPanel {
  public:
    virtual ~FilterPanel() = default;
    virtual QAbstractButton* SearchButton() const = 0;
    virtual QAbstractButton* ClearFilterButton() const = 0;
};

// Wires the form's "Localizar" and "LimparFiltro" items to the first filter panel among the
// form's widgets (creation order) and shows them; without one, hides both. True when found.
bool LocalizaFiltro(QWidget& form, QAction& localizar, QAction& limparFiltro);

}  // namespace korva::framework
