/*
 * A Field reads the current record's value through its Query on every call and keeps no value
 * itself. Every setter except Clear runs coerce to convert the input to the field's type. store
 * then hands the result to Query::setFieldValue. fieldText gives the plain text form used by
 * AsString, DisplayText and text coercion.
 */
#include "db/field.h"

#include <cmath>
#include <limits>

#include "db/db_errors.h"
#include "db/format_settings.h"
#include "db/query.h"

namespace korva::db {
namespace {

struct IntRange {
    std::int64_t min;
    std::int64_t max;
};

// Int64 and every non-integer type get the full int64 range.
IntRange rangeOf(db::DataType type) {
    switch (type) {
        case db::DataType::Int8:
            return {-128, 127};
        case db::DataType::Int16:
            return {-32768, 32767};
        case db::DataType::Int32:
            return {std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max()};
        default:
            return {std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max()};
    }
}

}  // namespace

Field::Field(Query& query, int index, std::string name, db::DataType type, int precision, int scale)
    : query_(&query),
      index_(index),
      name_(std::move(name)),
      origin_(name_),
      type_(type),
      precision_(precision),
      scale_(scale) {}

bool Field::IsNull() const {
    return query_->currentValue(index_).isNull();
}

db::Value Field::AsVariant() const {
    return query_->currentValue(index_);
}

std::string Field::AsString() const {
    return fieldText(query_->currentValue(index_), type_);
}

std::int64_t Field::AsInteger() const {
    return query_->currentValue(index_).toInt();
}

double Field::AsFloat() const {
    return query_->currentValue(index_).toDouble();
}

DateTime Field::AsDateTime() const {
    return query_->currentValue(index_).toDateTime();
}

db::Value Field::OldValue() const {
    return query_->oldValue(index_);
}

// With a format, a date value, or any value of a DateTime field, goes through FormatDateTime. A
// number goes through FormatFloat. Null and text fall back to fieldText.
std::string Field::DisplayText() const {
    const db::Value& v = query_->currentValue(index_);
    if (v.isNull() || displayFormat_.empty()) return fieldText(v, type_);
    if (v.isDateTime() || type_ == db::DataType::DateTime) {
        return FormatDateTime(displayFormat_, v.toDateTime());
    }
    if (v.isNumber()) return FormatFloat(displayFormat_, v.toDouble());
    return fieldText(v, type_);
}

void Field::SetAsVariant(const db::Value& value) {
    store(coerce(value));
}
void Field::SetAsString(std::string_view value) {
    store(coerce(db::Value(value)));
}
void Field::SetAsInteger(std::int64_t value) {
    store(coerce(db::Value(value)));
}
void Field::SetAsFloat(double value) {
    store(coerce(db::Value(value)));
}
void Field::SetAsDateTime(DateTime value) {
    store(coerce(db::Value(value)));
}
// Stores null directly, without coerce.
void Field::Clear() {
    store(db::Value());
}

void Field::store(db::Value value) {
    query_->setFieldValue(*this, std::move(value));
}

db::Value Field::coerce(const db::Value& value) const {
    if (value.isNull()) return {};
    switch (type_) {
        case db::DataType::String:
        case db::DataType::Memo: {
            // An empty text becomes null. A number becomes text in Float form (an integer still
            // prints as digits, since fieldText tests integers first), and a date in DateTime
            // form.
            if (value.isText()) return value.text().empty() ? db::Value() : value;
            return fieldText(value,
                             value.isDateTime() ? db::DataType::DateTime : db::DataType::Float);
        }
        case db::DataType::Float: {
            if (value.isText()) {
                // A text of only spaces and tabs, or an empty one, is null rather than a
                // conversion error.
                if (value.text().find_first_not_of(" \t") == std::string::npos) return {};
                return StrToFloat(value.text());
            }
            return value.toDouble();
        }
        case db::DataType::Int8:
        case db::DataType::Int16:
        case db::DataType::Int32:
        case db::DataType::Int64: {
            std::int64_t n = 0;
            if (value.isText()) {
                if (value.text().find_first_not_of(" \t") == std::string::npos) return {};
                const auto parsed = TryStrToInt(value.text());
                if (!parsed) {
                    throw ConvertError("'" + value.text() + "' não é um valor inteiro válido");
                }
                n = *parsed;
            } else if (value.isFloat()) {
                // Rounds half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
                n = static_cast<std::int64_t>(std::llround(value.toDouble()));
            } else {
                n = value.toInt();
            }
            const IntRange r = rangeOf(type_);
            // Example: 200 on an Int8 field exceeds 127 and throws DataSetError, naming the field
            // and the range -128 to 127.
            if (n < r.min || n > r.max) {
                throw DataSetError("O valor " + std::to_string(n) + " não é válido para o campo '" +
                                   name_ + "'. O intervalo permitido é de " +
                                   std::to_string(r.min) + " a " + std::to_string(r.max));
            }
            return n;
        }
        case db::DataType::DateTime: {
            if (value.isText()) {
                if (value.text().find_first_not_of(" \t") == std::string::npos) return {};
                return StrToDateTime(value.text());
            }
            return value.toDateTime();
        }
        default:
            // Blob and Unknown fields store the value as given.
            return value;
    }
}

// Text is returned as is, even on a number field. A DateTime field converts a non-date value with
// toDateTime first. A value that is neither integer nor date is formatted as a float.
std::string fieldText(const db::Value& value, db::DataType type) {
    if (value.isNull()) return {};
    if (value.isText()) return value.text();
    if (value.isDateTime()) return DateTimeToStr(value.toDateTime());
    if (type == db::DataType::DateTime) return DateTimeToStr(value.toDateTime());
    if (value.isInteger()) return std::to_string(value.toInt());
    return FloatToStr(value.toDouble());
}

}  // namespace korva::db
