/*
 * Maps a column's declared type text to the DataType values are delivered in, and keeps one
 * process-wide registry of drivers. Both registry functions upper-case the name, so "sqlite" and
 * "SQLite" name the same driver.
 */
#include "db/driver.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "db/ascii_case.h"

namespace korva::db {
namespace {

std::map<std::string, std::shared_ptr<Driver>>& registry() {
    static std::map<std::string, std::shared_ptr<Driver>> drivers;
    return drivers;
}

}  // namespace

// Example: "NUMBER(10,2)" gives base "NUMBER", precision 10 and scale 2, so Float. "VARCHAR2(60)"
// gives precision 60 and scale 0. With no parenthesis, both stay -1. The match is on upper case,
// so "number(5)" gives Int32.
DataType mapDeclaredType(std::string_view declaredType, int* precisionOut, int* scaleOut) {
    const std::string t = db::upperAscii(declaredType);
    int precision = -1, scale = -1;
    const auto open = t.find('(');
    const std::string base = t.substr(0, open == std::string::npos ? t.size() : open);
    if (open != std::string::npos) {
        const auto comma = t.find(',', open);
        precision = std::atoi(t.c_str() + open + 1);
        scale = comma == std::string::npos ? 0 : std::atoi(t.c_str() + comma + 1);
    }
    if (precisionOut) *precisionOut = precision;
    if (scaleOut) *scaleOut = scale;

    auto trimmed = base;
    // Drops the blanks between the name and the parenthesis, as in "NUMBER (5)". Leading blanks
    // are not trimmed and give Unknown.
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (trimmed == "NUMBER" || trimmed == "NUMERIC" || trimmed == "DECIMAL" ||
        trimmed == "INTEGER" || trimmed == "INT") {
        if (trimmed == "INTEGER" || trimmed == "INT") return DataType::Int64;
        if (precision < 0) return DataType::Float;  // NUMBER without precision
        if (scale > 0) return DataType::Float;
        // Precision is in decimal digits: 2 digits (at most 99) fit Int8, 4 (9999) fit Int16, and
        // 8 (99999999) fit Int32.
        if (precision <= 2) return DataType::Int8;
        if (precision <= 4) return DataType::Int16;
        if (precision <= 8) return DataType::Int32;
        return DataType::Int64;
    }
    if (trimmed == "FLOAT" || trimmed == "REAL" || trimmed == "DOUBLE") return DataType::Float;
    if (trimmed == "VARCHAR2" || trimmed == "VARCHAR" || trimmed == "CHAR" ||
        trimmed == "NVARCHAR2" || trimmed == "TEXT") {
        return DataType::String;
    }
    if (trimmed == "CLOB" || trimmed == "NCLOB" || trimmed == "LONG") return DataType::Memo;
    if (trimmed == "DATE" || trimmed == "TIMESTAMP") return DataType::DateTime;
    if (trimmed == "BLOB" || trimmed == "RAW") return DataType::Blob;
    return DataType::Unknown;
}

void registerDriver(std::shared_ptr<Driver> driver) {
    // Registering a second driver under the same name replaces the first.
    registry()[db::upperAscii(driver->name())] = std::move(driver);
}

// Returns nullptr for a name nobody registered.
std::shared_ptr<Driver> findDriver(std::string_view name) {
    auto it = registry().find(db::upperAscii(name));
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace korva::db
