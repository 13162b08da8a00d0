#pragma once

// The tie of one control to one field of the dataset behind a data source: the control
// hears when the record, the state or its field changes, and writes the user's value back,
// putting the dataset into edit first when it is browsing and may be edited.

#include <functional>
#include <string>

#include "db/data_source.h"
#include "db/value.h"

namespace korva::db {
class Field;
class Query;
}  // namespace korva::db

namespace korva::framework {

class FieldLink {
  public:
    // Runs whenever the control should show the field's value again.
    std::function<void()> OnDataChange;
    // Runs when the dataset's state changes (read-only look, for instance).
    std::function<void()> OnStateChange;

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }
    void SetDataField(std::string name);
    const std::string& DataField() const { return fieldName_; }

    db::Query* DataSet() const;
    // The bound field of the open dataset; null when closed, unbound or unknown.
    db::Field* Field() const;
    // True when a value could be written now or after an automatic Edit.
    bool CanModify() const;

    // Puts the dataset into edit when it is browsing; nothing when already editing.
    void Edit();
    // Edit, then store the value; a null field or closed dataset is a no-op.
    void Write(const db::Value& value);
    void WriteText(const std::string& text);

  private:
    void subscribe();

    db::DataSource* source_ = nullptr;
    std::string fieldName_;
    db::DataSource::Subscription subscription_;
};

}  // namespace korva::framework
