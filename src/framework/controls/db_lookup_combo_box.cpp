/*
 * Fills a combo box from a list query's rows and keeps keys_ parallel to the items: item i stores
 * key keys_[i]. SetListSource subscribes to the list query's state changes, so the items are read
 * again whenever that query changes state. Every reload then selects the item matching the bound
 * field. A choice made by the user writes its key through the link. loading_ keeps selections made
 * by the code from counting as the user's.
 */
#include "framework/controls/db_lookup_combo_box.h"

#include "db/field.h"
#include "db/query.h"
#include "framework/controls/row_snapshot.h"
#include "framework/handler_guard.h"

namespace korva::framework {

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), DataAwareControl(this) {
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!loading_) userActivated(index);
    });
}

void DBLookupComboBox::SetListSource(db::DataSource* source, std::string keyField,
                                     std::string listField) {
    // The old subscription is dropped first, so the previous list source no longer triggers
    // RefreshList.
    listSubscription_.Reset();
    listSource_ = source;
    keyField_ = std::move(keyField);
    listField_ = std::move(listField);
    if (listSource_) {
        db::DataSource::Callbacks callbacks;
        callbacks.stateChanged = [this](db::DataSetState) { RefreshList(); };
        listSubscription_ = listSource_->Subscribe(std::move(callbacks));
    }
    RefreshList();
}

void DBLookupComboBox::RefreshList() {
    loading_ = true;
    clear();
    // Items and keys are cleared together so their indexes stay aligned.
    keys_.clear();
    db::Query* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (list && list->Active()) {
        db::Field* key = list->FindField(keyField_);
        db::Field* shown = list->FindField(listField_);
        // If either column is missing from the list query, the list stays empty.
        if (key && shown) {
            for (const RowValues& row : ReadAllRows(*list)) {
                // Row values are read by the field's position in the query.
                keys_.push_back(row.at(static_cast<std::size_t>(key->Index())));
                addItem(QString::fromStdString(db::fieldText(
                    row.at(static_cast<std::size_t>(shown->Index())), shown->DataType())));
            }
        }
    }
    loading_ = false;
    // After a reload, the item matching the bound field's value is selected again.
    DataChanged();
}

db::Value DBLookupComboBox::ChaveAtual() const {
    const int index = currentIndex();
    // With no item shown, or an index past the keys, a default db::Value is returned.
    if (index < 0 || index >= static_cast<int>(keys_.size())) return {};
    return keys_[static_cast<std::size_t>(index)];
}

void DBLookupComboBox::userActivated(int index) {
    if (index < 0 || index >= static_cast<int>(keys_.size())) return;
    const bool written = RunHandler([&] { link_.Write(keys_[static_cast<std::size_t>(index)]); });
    // When the write does not complete, the field's value is shown again so the combo does not
    // keep the rejected choice.
    if (!written) DataChanged();
}

void DBLookupComboBox::DataChanged() {
    db::Field* field = link_.Field();
    int index = -1;
    // A null field, or a value that matches no key, leaves index -1 and no item shown. With
    // duplicate keys the first match wins.
    if (field && !field->IsNull()) {
        const db::Value value = field->AsVariant();
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == value) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    loading_ = true;
    setCurrentIndex(index);
    loading_ = false;
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
