#pragma once

#include <QCheckBox>

#include "db/value.h"
#include "framework/controls/data_aware_control.h"

namespace korva::framework {

// Check box bound to a flag field: checked when the field holds ValueChecked (1, or "S" for
// the older flags); a click writes at once.
class DBCheckBox : public QCheckBox, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void SetValues(db::Value checked, db::Value unchecked);
    const db::Value& ValueChecked() const { return checked_; }
    const db::Value& ValueUnchecked() const { return unchecked_; }

    void DataChanged() override;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void userToggled(bool on);

    db::Value checked_ = 1;
    db::Value unchecked_ = 0;
    bool loading_ = false;
};

}  // namespace korva::framework
