/*
 * Ties a control to one field through a subscription to a DataSource, turning record, state and
 * field-change callbacks into OnDataChange and OnStateChange. Field() looks the field up by name
 * on each call. Writes first go through Edit, which warns and calls db::Abort when the dataset is
 * in consult mode, and otherwise puts a browsing dataset into edit before the value is stored.
 */
#include "framework/controls/field_link.h"

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/row_snapshot.h"
#include "framework/message_box.h"

namespace korva::framework {

void FieldLink::SetDataSource(db::DataSource* source) {
    source_ = source;
    // The link subscribes again and refreshes at once, so the control shows the new source's
    // value.
    subscribe();
    if (OnDataChange) OnDataChange();
}

void FieldLink::SetDataField(std::string name) {
    // No new subscription is needed, because fieldChanged compares the name when it runs.
    fieldName_ = std::move(name);
    if (OnDataChange) OnDataChange();
}

void FieldLink::subscribe() {
    // Reset comes first, so callbacks from the previous source stop.
    subscription_.Reset();
    if (!source_) return;
    db::DataSource::Callbacks callbacks;
    callbacks.recordChanged = [this] {
        // A grid reading every row is not a move of the record this control shows.
        if (RowSnapshotBusy(DataSet())) return;
        if (OnDataChange) OnDataChange();
    };
    callbacks.stateChanged = [this](db::DataSetState) {
        // The state callback runs before the data refresh, so the control's look is updated before
        // the value is shown again.
        if (OnStateChange) OnStateChange();
        if (OnDataChange) OnDataChange();
    };
    callbacks.fieldChanged = [this](db::Field& field) {
        // Changes to other fields of the record do not refresh this control.
        if (field.FieldName() == fieldName_ && OnDataChange) OnDataChange();
    };
    subscription_ = source_->Subscribe(std::move(callbacks));
}

db::Query* FieldLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

db::Field* FieldLink::Field() const {
    db::Query* dataSet = DataSet();
    // With no dataset, a closed dataset or an empty field name, there is no field.
    if (!dataSet || !dataSet->Active() || fieldName_.empty()) return nullptr;
    return dataSet->FindField(fieldName_);
}

bool FieldLink::CanModify() const {
    db::Field* field = Field();
    // Either the field itself or the whole dataset can forbid writing.
    if (!field || field->ReadOnly()) return false;
    return !DataSet()->UpdateOptions().ReadOnly;
}

void FieldLink::Edit() {
    db::Query* dataSet = DataSet();
    if (dataSet && dataSet->ConsultMode()) {
        // The user's own change (a click, a choice): he is told why nothing changes.
        MensagemAviso(QString::fromUtf8(kSemPermissaoAlterar));
        db::Abort();
    }
    // Only a browsing dataset is put into edit; any other state is left as it is.
    if (dataSet && dataSet->State() == db::DataSetState::Browse) dataSet->Edit();
}

void FieldLink::Write(const db::Value& value) {
    db::Field* field = Field();
    // The field is looked up first, so a missing field triggers neither Edit nor the consult-mode
    // warning.
    if (!field) return;
    Edit();
    field->SetAsVariant(value);
}

void FieldLink::WriteText(const std::string& text) {
    db::Field* field = Field();
    if (!field) return;
    Edit();
    field->SetAsString(text);
}

}  // namespace korva::framework
