#pragma once

#include <QTimeEdit>

#include "framework/controls/data_aware_control.h"

namespace korva::framework {

// Time edit (hours and minutes) bound to a number field that holds the time as a fraction of
// a day (08:30 is 8/24 + 30/1440). A null field shows 00:00 and stays null until the user
// changes the time.
class DBHoraEdit : public QTimeEdit, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBHoraEdit(QWidget* parent = nullptr);

    bool IsModified() const { return modified_; }

    void UpdateRecord() override;
    void DataChanged() override;

    static double FracaoDia(const QTime& hora);
    static QTime HoraDaFracao(double fracao);

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool modified_ = false;
    bool loading_ = false;
};

}  // namespace korva::framework
