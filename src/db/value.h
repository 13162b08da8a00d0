#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "db/datetime.h"

namespace korva::db {

// The types a column or a parameter is delivered as (the connection's mapping
// of the database's declared types).
enum class DataType {
    Unknown,
    Int8,      // NUMBER(0..2,0): flags
    Int16,     // NUMBER(3..4,0)
    Int32,     // NUMBER(5..8,0)
    Int64,     // wider integers, kept exact
    Float,     // NUMBER with a scale, or without precision and scale
    String,    // VARCHAR2, CHAR
    Memo,      // CLOB
    DateTime,  // DATE
    Blob,
};

const char* dataTypeName(DataType type);
bool isIntegerType(DataType type);

// One value of a column, a parameter or an expression. Null is its own state;
// an empty text is a value here, the database layer decides how to store it.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(DateTime v) : v_(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isFloat() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInteger() || isFloat(); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isDateTime() const { return std::holds_alternative<DateTime>(v_); }

    // Conversions; a null converts to 0, 0.0, "" or the zero date.
    // Text converts to numbers when it holds one (a point or a comma as decimal separator).
    std::int64_t toInt() const;
    double toDouble() const;
    // Neutral text: numbers with a point and no grouping, dates in ISO form.
    std::string toText() const;
    DateTime toDateTime() const;

    const std::string& text() const { return std::get<std::string>(v_); }

    // Same kind and same content; numbers compare by value across int and float.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, std::int64_t, double, std::string, DateTime> v_;
};

}  // namespace korva::db
