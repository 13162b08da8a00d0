#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "db/datetime.h"
#include "db/value.h"

namespace korva::db {

class Query;

// How a column takes part in the statements generated from cached changes.
struct FieldFlags {
    bool inUpdate = true;  // written by generated INSERT and UPDATE
    bool inWhere = true;   // identifies the row when no key column is set
    bool inKey = false;    // identifies the row in generated UPDATE and DELETE
    friend bool operator==(const FieldFlags&, const FieldFlags&) = default;
};

// One column of an open query. Reading gives the value of the current record (the edit
// buffer while editing or inserting); writing needs edit or insert state and converts the
// value to the field's type. Field objects live while their query is open: a reopen creates
// them anew with default flags, so rules set flags and formats in the after-open event.
class Field {
  public:
    Field(Query& query, int index, std::string name, db::DataType type, int precision, int scale);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Query& DataSet() const { return *query_; }
    int Index() const { return index_; }
    const std::string& FieldName() const { return name_; }
    // The column name in the update table; differs from FieldName only for a column that
    // the select list names twice (the second copy is delivered as NAME_1).
    const std::string& Origin() const { return origin_; }
    db::DataType DataType() const { return type_; }
    int Precision() const { return precision_; }
    int Scale() const { return scale_; }

    bool IsNull() const;
    db::Value AsVariant() const;
    std::string AsString() const;  // null → ""; numbers and dates in the module's formatting
    std::int64_t AsInteger() const;
    double AsFloat() const;
    DateTime AsDateTime() const;
    bool AsBoolean() const { return AsInteger() != 0; }

    // Setters convert to the field's type: text "1,5" on a Float field is 1.5, an empty text
    // is null, a text that is not a value of the type is a ConvertError.
    void SetAsVariant(const db::Value& value);
    void SetAsString(std::string_view value);
    void SetAsInteger(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsDateTime(DateTime value);
    void Clear();  // null

    // The value at the last commit of the cache (as read, for an unchanged row); null on a
    // row being inserted.
    db::Value OldValue() const;

    // Display text: the display format when set, otherwise AsString.
    std::string DisplayText() const;
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
    const std::string& DisplayLabel() const {
        return displayLabel_.empty() ? name_ : displayLabel_;
    }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }

    FieldFlags ProviderFlags() const { return flags_; }
    void SetProviderFlags(FieldFlags flags) { flags_ = flags; }
    bool InUpdate() const { return flags_.inUpdate; }
    bool InWhere() const { return flags_.inWhere; }
    bool InKey() const { return flags_.inKey; }
    void SetInUpdate(bool on) { flags_.inUpdate = on; }
    void SetInWhere(bool on) { flags_.inWhere = on; }
    void SetInKey(bool on) { flags_.inKey = on; }

    // Checked by Post when the query's CheckRequired option is on.
    bool Required() const { return required_; }
    void SetRequired(bool on) { required_ = on; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    // Runs before a new value is stored (throw to refuse it) and after it was stored.
    std::function<void(Field&)> OnValidate;
    std::function<void(Field&)> OnChange;

  private:
    friend class Query;
    void store(db::Value value);
    db::Value coerce(const db::Value& value) const;

    Query* query_;
    int index_;
    std::string name_;
    std::string origin_;
    db::DataType type_;
    // The driver gave no type: the field takes the type of the values read so far.
    bool typedByValues_ = false;
    db::DataType valuesType_ = db::DataType::Unknown;
    int precision_;
    int scale_;
    std::string displayFormat_;
    std::string displayLabel_;
    FieldFlags flags_;
    bool required_ = false;
    bool readOnly_ = false;
};

// Text form of a value as a field of the given type shows it (no display format).
std::string fieldText(const db::Value& value, db::DataType type);

}  // namespace korva::db
