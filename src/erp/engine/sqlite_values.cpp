/*
 * Moves values between SQLite statements, function arguments and results on one side and db::Value
 * on the other, applying the storage rules. A null or an empty text is bound and returned as SQL
 * NULL, and a DateTime is stored as its text. Reading a column either keeps SQLite's own storage
 * class (plainColumn) or converts it to the type the column is delivered as (typedColumn). Text
 * and blobs both come back as strings of exactly the bytes SQLite reports.
 */
#include "erp/engine/sqlite_values.h"

#include <string>

namespace korva::erp {
namespace {

// The length comes from SQLite's byte count rather than a terminator, so the string holds exactly
// those bytes.
db::Value textValue(const unsigned char* text, int bytes) {
    return db::Value(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)));
}

// Expressions carry no declared type; a text in the exact storage form of a date is one.
bool looksLikeStoredDate(const db::Value& v) {
    // Checks only the length and the separator positions of the YYYY-MM-DD HH:MM:SS shape; the
    // digits are left for fromIsoText to accept or reject.
    if (!v.isText() || v.text().size() != 19) return false;
    const std::string& t = v.text();
    return t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':';
}

}  // namespace

void bindValue(sqlite3_stmt* statement, int index, const db::Value& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
    } else if (value.isInteger()) {
        sqlite3_bind_int64(statement, index, value.toInt());
    } else if (value.isFloat()) {
        sqlite3_bind_double(statement, index, value.toDouble());
    } else if (value.isDateTime()) {
        // SQLITE_TRANSIENT has SQLite take its own copy, so the bound text does not depend on the
        // string living past this call.
        sqlite3_bind_text(statement, index, value.toText().c_str(), -1, SQLITE_TRANSIENT);
    } else if (value.text().empty()) {
        // Only a text value reaches this branch; an empty one is bound as NULL, the way Oracle
        // treats it.
        sqlite3_bind_null(statement, index);
    } else {
        sqlite3_bind_text(statement, index, value.text().data(),
                          static_cast<int>(value.text().size()), SQLITE_TRANSIENT);
    }
}

db::Value plainValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return db::Value(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        case SQLITE_FLOAT:
            return db::Value(sqlite3_value_double(value));
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return textValue(sqlite3_value_text(value), sqlite3_value_bytes(value));
        default:
            return db::Value();
    }
}

db::Value plainColumn(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return db::Value(static_cast<std::int64_t>(sqlite3_column_int64(statement, index)));
        case SQLITE_FLOAT:
            return db::Value(sqlite3_column_double(statement, index));
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return textValue(sqlite3_column_text(statement, index),
                             sqlite3_column_bytes(statement, index));
        default:
            return db::Value();
    }
}

db::Value typedColumn(sqlite3_stmt* statement, int index, db::DataType type) {
    // Reads the stored value first, then reshapes it for the declared type; a NULL passes through
    // unchanged whatever the type.
    db::Value v = plainColumn(statement, index);
    if (v.isNull()) return v;
    if (db::isIntegerType(type)) return db::Value(v.toInt());
    switch (type) {
        case db::DataType::Float:
            return db::Value(v.toDouble());
        case db::DataType::DateTime: {
            // A date stored as a number becomes the DateTime of that numeric value; text that
            // fromIsoText cannot parse is returned as the stored text instead of failing.
            if (!v.isText()) return db::Value(db::DateTime{v.toDouble()});
            auto date = db::DateTime::fromIsoText(v.text());
            return date ? db::Value(*date) : v;
        }
        case db::DataType::String:
        case db::DataType::Memo:
            return v.isText() ? v : db::Value(v.toText());
        case db::DataType::Unknown:
            // An expression column has no declared type, so only text of the exact date shape
            // becomes a DateTime; any other value keeps its SQLite form.
            if (looksLikeStoredDate(v)) {
                if (auto date = db::DateTime::fromIsoText(v.text())) return db::Value(*date);
            }
            return v;
        default:
            return v;
    }
}

void setResult(sqlite3_context* context, const db::Value& value) {
    if (value.isNull()) {
        sqlite3_result_null(context);
    } else if (value.isInteger()) {
        sqlite3_result_int64(context, value.toInt());
    } else if (value.isFloat()) {
        sqlite3_result_double(context, value.toDouble());
    } else {
        // Anything other than null, integer or float, a DateTime included, is returned as its
        // text, and an empty text becomes NULL, as in bindValue.
        const std::string text = value.toText();
        if (text.empty()) {
            sqlite3_result_null(context);
        } else {
            sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT);
        }
    }
}

}  // namespace korva::erp
