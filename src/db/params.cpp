/*
 * Param pairs a type tag with a stored Value: the setters change both, SetDataType changes only
 * the tag, and BoundValue converts the stored value to the tag's type when it is read for binding.
 * Params holds Param objects in a vector with case-insensitive lookup. Rebuild reshapes that list
 * to the names bindVariableNames finds in SQL text, keeping the values of parameters that survive.
 */
#include "db/params.h"

#include <strings.h>

#include <cctype>

#include "db/db_errors.h"

namespace korva::db {
namespace {

// ASCII case-insensitive; lengths are compared first, so strncasecmp reads no further than either
// view.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool isNameChar(char c) {
    // Bytes 0x80 and above count so UTF-8 letters can be part of a name.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

void Param::SetDataType(db::DataType type) {
    type_ = type;
}

void Param::SetAsFloat(double value) {
    type_ = db::DataType::Float;
    value_ = value;
}

void Param::SetAsInteger(std::int32_t value) {
    type_ = db::DataType::Int32;
    value_ = static_cast<std::int64_t>(value);
}

void Param::SetAsLargeInt(std::int64_t value) {
    type_ = db::DataType::Int64;
    value_ = value;
}

void Param::SetAsString(std::string_view value) {
    type_ = db::DataType::String;
    // An empty string is stored as null.
    value_ = value.empty() ? db::Value() : db::Value(value);
}

void Param::SetAsDateTime(DateTime value) {
    type_ = db::DataType::DateTime;
    value_ = value;
}

void Param::SetValue(const db::Value& value) {
    if (value.isNull()) {
        // Null clears the value but keeps the current type; every integer becomes Int64 whatever
        // its width.
        value_ = {};
    } else if (value.isInteger()) {
        SetAsLargeInt(value.toInt());
    } else if (value.isFloat()) {
        SetAsFloat(value.toDouble());
    } else if (value.isDateTime()) {
        SetAsDateTime(value.toDateTime());
    } else {
        SetAsString(value.text());
    }
}

db::Value Param::BoundValue() const {
    if (value_.isNull()) return {};
    switch (type_) {
        case db::DataType::Float:
            return value_.toDouble();
        case db::DataType::Int8:
        case db::DataType::Int16:
        case db::DataType::Int32:
        case db::DataType::Int64:
            return value_.toInt();
        case db::DataType::DateTime:
            return value_.toDateTime();
        case db::DataType::String:
        case db::DataType::Memo: {
            std::string text = value_.toText();
            // Empty text binds as null, matching SetAsString.
            return text.empty() ? db::Value() : db::Value(std::move(text));
        }
        default:
            return value_;
    }
}

Param* Params::FindParam(std::string_view name) {
    for (auto& p : items_) {
        if (sameName(p.Name(), name)) return &p;
    }
    return nullptr;
}

const Param* Params::FindParam(std::string_view name) const {
    // The non-const lookup only reads, so the const overloads reuse it.
    return const_cast<Params*>(this)->FindParam(name);
}

Param& Params::ParamByName(std::string_view name) {
    if (Param* p = FindParam(name)) return *p;
    throw DataSetError("Parâmetro '" + std::string(name) + "' não encontrado");
}

const Param& Params::ParamByName(std::string_view name) const {
    return const_cast<Params*>(this)->ParamByName(name);
}

void Params::Rebuild(const std::vector<std::string>& names) {
    std::vector<Param> next;
    next.reserve(names.size());
    for (const auto& name : names) {
        // Lookup still searches the old items_, replaced only after the loop; a surviving name
        // keeps its type and value, order follows names, unnamed parameters are dropped and
        // references to old items go stale.
        if (const Param* old = FindParam(name)) {
            next.push_back(*old);
        } else {
            next.emplace_back(name);
        }
    }
    items_ = std::move(next);
}

Param& Params::Add(std::string name) {
    // Duplicates are not checked and FindParam returns the first; the reference lasts until the
    // vector next grows or is rebuilt.
    items_.emplace_back(std::move(name));
    return items_.back();
}

std::vector<std::string> bindVariableNames(std::string_view sql) {
    std::vector<std::string> names;
    // Each name is kept once, case-insensitively, in the spelling and order of its first
    // appearance.
    auto add = [&](std::string_view name) {
        for (const auto& n : names) {
            if (sameName(n, name)) return;
        }
        names.emplace_back(name);
    };
    const std::size_t n = sql.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const auto end = sql.find(c, i + 1);  // '' inside a literal is two literals
            // An unterminated literal or comment ends the scan.
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const auto end = sql.find('\n', i);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const auto end = sql.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            // end + 1 is the closing '/', and the loop's ++i steps past it.
            i = end + 1;
        } else if (c == ':' && i + 1 < n && isNameChar(sql[i + 1]) &&
                   (i == 0 || sql[i - 1] != ':')) {
            // A ':' right after another ':' fails the test above, so a cast like x::int adds
            // nothing.
            std::size_t j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            add(sql.substr(i + 1, j - i - 1));
            i = j - 1;
        }
    }
    return names;
}

}  // namespace korva::db
