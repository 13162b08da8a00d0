#pragma once

#include <QPlainTextEdit>

#include "framework/controls/data_aware_control.h"

namespace korva::framework {

// Multi-line text bound to a field; Enter starts a new line.
class DBMemo : public QPlainTextEdit, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBMemo(QWidget* parent = nullptr);

    // At most this many characters are kept (0: no limit); longer typing or pasting is cut.
    void SetMaxLength(int caracteres) { maxLength_ = caracteres; }
    int MaxLength() const { return maxLength_; }

    void UpdateRecord() override;
    void DataChanged() override;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void cortaExcesso();

    bool modified_ = false;
    bool loading_ = false;
    int maxLength_ = 0;
};

}  // namespace korva::framework
