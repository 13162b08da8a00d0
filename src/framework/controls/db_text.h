#pragma once

#include <QLabel>

#include "framework/controls/data_aware_control.h"

namespace korva::framework {

// Read-only text showing a field's display text.
class DBText : public QLabel, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBText(QWidget* parent = nullptr);
    void DataChanged() override;
};

}  // namespace korva::framework
