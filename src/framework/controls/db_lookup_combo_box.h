#pragma once

#include <QComboBox>
#include <string>

#include "db/data_source.h"
#include "framework/controls/data_aware_control.h"

namespace korva::framework {

// Drop-down list bound to a code field: the items come from a list query (its key column is
// stored, its display column shown); choosing an item writes its key at once.
class DBLookupComboBox : public QComboBox, public DataAwareControl {
    Q_OBJECT
  public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void SetListSource(db::DataSource* source, std::string keyField, std::string listField);
    // Reads the list query's rows again (done when it opens or changes).
    void RefreshList();
    // The key of the item shown; null when none is.
    db::Value ChaveAtual() const;

    void DataChanged() override;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void userActivated(int index);

    db::DataSource* listSource_ = nullptr;
    db::DataSource::Subscription listSubscription_;
    std::string keyField_;
    std::string listField_;
    std::vector<db::Value> keys_;
    bool loading_ = false;
};

}  // namespace korva::framework
