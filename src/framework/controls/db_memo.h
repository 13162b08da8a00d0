#pragma once

#include <QPlainTextEdit>

#include "framework/controls/data_aware_control.h"

namespace korva::framework {

// Multi-line text bound to a field; Enter starts a new line.
class DBMemo : public QPlainTextEdit, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBMemo(QWidget* parent = nullptr);

    void UpdateRecord() override;
    void DataChanged() override;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool modified_ = false;
    bool loading_ = false;
};

}  // namespace korva::framework
