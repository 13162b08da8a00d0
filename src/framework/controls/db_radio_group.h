#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <vector>

#include "db/value.h"
#include "framework/controls/data_aware_control.h"

class QRadioButton;

namespace korva::framework {

// A titled group of radio buttons, each standing for one value of the field; a click writes
// the value at once. A value no item stands for selects none.
class DBRadioGroup : public QGroupBox, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBRadioGroup(const QString& title = {}, QWidget* parent = nullptr);

    QRadioButton* AddItem(const QString& caption, db::Value value);
    int Count() const { return static_cast<int>(values_.size()); }
    QRadioButton* Button(int index) const;
    // Index of the checked item; -1 when none.
    int ItemIndex() const;
    // The value the item at `index` stands for.
    const db::Value& Valor(int index) const { return values_.at(static_cast<std::size_t>(index)); }

    void DataChanged() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void userClicked(int index);

    QButtonGroup group_;
    std::vector<db::Value> values_;
    bool loading_ = false;
};

}  // namespace korva::framework
