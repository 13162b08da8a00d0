#pragma once

#include <QLineEdit>

#include "framework/controls/data_aware_control.h"
#include "framework/controls/edit_mask.h"

namespace korva::framework {

// One-line edit bound to a field; with an edit mask it is the masked edit. A typed value
// reaches the record when the focus leaves the edit (or when the detail form forces it).
class DBEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBEdit(QWidget* parent = nullptr);

    // An edit mask such as "!90:00;1;_" (hours and minutes).
    void SetEditMask(const QString& mask);
    const EditMask& Mask() const { return mask_; }

    // True while the text holds something the record does not have yet.
    bool IsModified() const { return modified_; }

    void UpdateRecord() override;
    void DataChanged() override;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString valueText() const;

    EditMask mask_;
    bool modified_ = false;
};

}  // namespace korva::framework
