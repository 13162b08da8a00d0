#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/datetime.h"
#include "db/value.h"

namespace korva::db {

// A named parameter of a statement: a value with the type it is bound as.
class Param {
  public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Unknown while null and never typed; Float, Int32, Int64, String or DateTime otherwise.
    db::DataType DataType() const { return type_; }
    void SetDataType(db::DataType type);

    bool IsNull() const { return value_.isNull(); }
    void Clear() { value_ = {}; }

    void SetAsFloat(double value);
    void SetAsInteger(std::int32_t value);
    void SetAsLargeInt(std::int64_t value);
    // An empty text is null: the database has no empty string.
    void SetAsString(std::string_view value);
    void SetAsDateTime(DateTime value);
    // Takes the value's own type (an integer stays Int64, a real Float, ...).
    void SetValue(const db::Value& value);

    double AsFloat() const { return value_.toDouble(); }
    std::int64_t AsInteger() const { return value_.toInt(); }
    std::string AsString() const { return value_.toText(); }
    DateTime AsDateTime() const { return value_.toDateTime(); }
    // The value converted to the parameter's type, as it is bound.
    db::Value BoundValue() const;
    const db::Value& RawValue() const { return value_; }

  private:
    std::string name_;
    db::DataType type_ = db::DataType::Unknown;
    db::Value value_;
};

// Parameters by name, without regard to case, in order of first appearance in the text.
class Params {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const Param& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }

    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const;
    // DataSetError "Parâmetro 'X' não encontrado" when absent.
    Param& ParamByName(std::string_view name);
    const Param& ParamByName(std::string_view name) const;

    // Rebuilds the list for the given names; parameters that keep their name keep their
    // value and type.
    void Rebuild(const std::vector<std::string>& names);
    Param& Add(std::string name);
    void Clear() { items_.clear(); }

  private:
    std::vector<Param> items_;
};

// The bind variables of an Oracle text (":name", ":1"), once each, in order of first
// appearance. Skips string literals, quoted identifiers, comments and ":=" assignments.
std::vector<std::string> bindVariableNames(std::string_view sql);

}  // namespace korva::db
