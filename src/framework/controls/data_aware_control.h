#pragma once

// What every data-aware control shares: the field link, the exit rule that runs when the
// focus leaves the control, and the background colour state.

#include <QFocusEvent>
#include <functional>
#include <string>

#include "framework/controls/cor_fundo.h"
#include "framework/controls/field_link.h"

class QWidget;

namespace korva::framework {

class DataAwareControl {
  public:
    virtual ~DataAwareControl() = default;

    // The exit rule. A SilentAbort raised in it keeps the focus in the control and ends the
    // chain quietly; any other error is shown once and keeps the focus too.
    std::function<void(QWidget* sender)> OnExit;

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    db::DataSource* DataSource() const { return link_.DataSource(); }
    void SetDataField(const std::string& name) { link_.SetDataField(name); }
    const std::string& DataField() const { return link_.DataField(); }
    db::Field* Field() const { return link_.Field(); }

    void setCorFundo(CorFundo cor);
    CorFundo corFundo() const { return cor_; }

    // Writes a value the user changed into the record (putting the dataset into edit when it
    // browses). Throws what the field or dataset throws.
    virtual void UpdateRecord() {}
    // Shows the field's current value, dropping what the user had not written yet.
    virtual void DataChanged() = 0;

    QWidget* Widget() const { return self_; }

    // While set, leaving the control neither writes nor runs the exit rule: the detail form
    // does both itself when it forces them before a save.
    void SetExitSuppressed(bool on) { exitSuppressed_ = on; }

    // The data-aware control that holds `widget` (itself or an ancestor up to its window).
    static DataAwareControl* Of(QWidget* widget);

  protected:
    explicit DataAwareControl(QWidget* self);
    // Called by the control's focus-out handling.
    void HandleFocusOut(Qt::FocusReason reason);

    FieldLink link_;

  private:
    QWidget* self_;
    CorFundo cor_ = CorFundo::Janela;
    bool exitSuppressed_ = false;
};

}  // namespace korva::framework
