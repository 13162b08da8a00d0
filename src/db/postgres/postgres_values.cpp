/*
 * Converts values between the data layer and libpq's text form. Outgoing binds become text through
 * bindText, where a null or empty text is sent as a null, and bindType picks the OID declared with
 * each one. Incoming columns are described by columnInfo, which maps each pg_type OID and type
 * modifier to an Oracle-style declared type and upper-cases names that carry no capitals.
 * columnValue then reads each cell's text by the column's OID, shaped by the data type columnInfo
 * chose. Intervals come back as day counts and timestamps are cut to whole seconds.
 */
#include "db/postgres/postgres_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "db/ascii_case.h"

namespace korva::db::postgres {
namespace {

// pg_type OIDs of the built-in types (stable across versions).
enum Oid : unsigned {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kInterval = 1186,
    kNumeric = 1700,
};

// Sets knownType to false, and returns an empty string, for any OID not listed. Every listed OID
// maps to NUMBER, VARCHAR2 or DATE.
std::string declaredType(unsigned type, int modifier, bool& knownType) {
    knownType = true;
    switch (type) {
        case kInt2:
            return "NUMBER(5,0)";
        case kInt4:
            return "NUMBER(10,0)";
        case kInt8:
            return "NUMBER(19,0)";
        case kBool:
            return "NUMBER(1,0)";
        case kNumeric:
            // A modifier below 4 means the column carries no typmod (libpq answers -1), so the
            // bare type is named.
            if (modifier < 4) return "NUMBER";
            // Precision sits in the high 16 bits and scale in the low 16 bits of modifier minus 4.
            // For example, 655366 − 4 = 655362 = (10 << 16) | 2, which gives "NUMBER(10,2)".
            return "NUMBER(" + std::to_string(((modifier - 4) >> 16) & 0xffff) + "," +
                   std::to_string((modifier - 4) & 0xffff) + ")";
        case kVarchar:
        case kBpchar:
            // The length is modifier minus 4: a modifier of 44 gives "VARCHAR2(40)".
            return modifier >= 4 ? "VARCHAR2(" + std::to_string(modifier - 4) + ")" : "VARCHAR2";
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return "DATE";
        case kInterval:
            return "NUMBER";
        default:
            knownType = false;
            return "";
    }
}

// Returns an integer only when the whole text parses as an int64. "42" gives Int64 42, while
// "3.50", or digits too large for int64, fall through to strtod and give a double.
Value numberFromText(const char* text, std::size_t length) {
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text, text + length, whole);
    if (error == std::errc() && end == text + length) return Value(whole);
    return Value(std::strtod(text, nullptr));
}

// A date minus a date is, in Oracle, a number of days; PostgreSQL answers an interval
// ("15 days 12:00:00", "-1 days", "18:00:00").
Value daysOfInterval(std::string_view text) {
    double days = 0;
    std::size_t at = 0;
    // Reads the text as space-separated pieces. A piece containing ':' is a clock time and adds
    // its fraction of a day. Any other piece is an amount, and the word after it is its unit. A
    // month counts as 30 days and a year as 365. Unknown units are skipped.
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t next = text.find(' ', at);
        if (next == std::string_view::npos) next = text.size();
        const std::string piece(text.substr(at, next - at));
        if (piece.find(':') != std::string::npos) {
            // The sign applies to the whole clock. "-12:00:00" subtracts 0.5 days, so "-1 days
            // -12:00:00" gives -1.5.
            const bool negative = piece[0] == '-';
            const std::string clock = piece.substr(piece[0] == '-' || piece[0] == '+' ? 1 : 0);
            double h = 0, m = 0, sec = 0;
            std::sscanf(clock.c_str(), "%lf:%lf:%lf", &h, &m, &sec);
            const double fraction = (h * 3600 + m * 60 + sec) / 86400;
            days += negative ? -fraction : fraction;
            at = next;
        } else {
            std::size_t unitAt = next;
            while (unitAt < text.size() && text[unitAt] == ' ') ++unitAt;
            std::size_t unitEnd = text.find(' ', unitAt);
            if (unitEnd == std::string_view::npos) unitEnd = text.size();
            const std::string_view unit = text.substr(unitAt, unitEnd - unitAt);
            const double amount = std::strtod(piece.c_str(), nullptr);
            if (unit.rfind("day", 0) == 0)
                days += amount;
            else if (unit.rfind("mon", 0) == 0)
                days += amount * 30;
            else if (unit.rfind("year", 0) == 0)
                days += amount * 365;
            at = unitEnd;
        }
    }
    // A whole number of days is returned as an integer and anything else as a double: "15 days
    // 12:00:00" gives 15.5, while "-1 days" gives Int64 -1.
    if (days == static_cast<double>(static_cast<std::int64_t>(days)))
        return Value(static_cast<std::int64_t>(days));
    return Value(days);
}

}  // namespace

std::optional<std::string> bindText(const Value& value) {
    if (value.isNull()) return std::nullopt;
    if (value.isText()) {
        // An empty text travels as null, as Oracle stores it.
        if (value.text().empty()) return std::nullopt;
        return value.text();
    }
    return value.toText();
}

unsigned bindType(const Value& value) {
    if (value.isInteger()) return kInt8;
    // Floats are declared numeric, so the server reads their decimal text as numeric rather than
    // as float8.
    if (value.isFloat()) return kNumeric;
    if (value.isDateTime()) return kTimestamp;
    return kText;
}

ColumnInfo columnInfo(const PGresult* result, int column) {
    ColumnInfo info;
    // PostgreSQL answers unquoted names in lower case where Oracle answers them in upper
    // case; a name written in quotes with capitals or accents ("Código") stays as written.
    const std::string name = PQfname(result, column);
    // The name counts as folded only if it has no upper-case ASCII letter and no byte of 0x80 or
    // above. "codigo" becomes "CODIGO", while "Código" and "Nome" keep their spelling.
    const bool folded = std::none_of(name.begin(), name.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    });
    info.name = folded ? upperAscii(name) : name;
    bool known = false;
    info.declaredType = declaredType(PQftype(result, column), PQfmod(result, column), known);
    info.type = mapDeclaredType(info.declaredType, &info.precision, &info.scale);
    // For text, declaredType answered the empty string, so both the declared type and the data
    // type are set here instead.
    if (PQftype(result, column) == kText) {
        // A table's text column is a CLOB of the stand-in (a memo, as Oracle's); a computed
        // text (a concatenation, a function's result) is a plain string.
        const bool tableColumn = PQftable(result, column) != InvalidOid;
        info.declaredType = tableColumn ? "CLOB" : info.declaredType;
        info.type = tableColumn ? DataType::Memo : DataType::String;
    }
    return info;
}

Value columnValue(const PGresult* result, int row, int column, const ColumnInfo& info) {
    if (PQgetisnull(result, row, column)) return Value();
    const char* text = PQgetvalue(result, row, column);
    const auto length = static_cast<std::size_t>(PQgetlength(result, row, column));
    switch (PQftype(result, column)) {
        case kBool:
            // The boolean text is 't' or 'f'; it is read as 1 or 0, to match the NUMBER(1,0) that
            // declaredType gives it.
            return Value(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0));
        case kInt2:
        case kInt4:
        case kInt8:
        case kNumeric:
        case kFloat4:
        case kFloat8: {
            const Value number = numberFromText(text, length);
            // A Float column yields a double even for integer text, so "10" read from a
            // NUMBER(10,2) becomes 10.0.
            if (info.type == DataType::Float) return Value(number.toDouble());
            return number;
        }
        case kInterval: {
            const Value days = daysOfInterval(std::string_view(text, length));
            return info.type == DataType::Float ? Value(days.toDouble()) : days;
        }
        case kDate:
        case kTimestamp:
        case kTimestampTz: {
            // ISO output: "2024-03-01 10:20:30[.123][+00]"; the data layer keeps seconds.
            const std::string_view iso(text, std::min<std::size_t>(length, 19));
            // Text the parser refuses is kept as a string rather than dropped.
            if (auto when = DateTime::fromIsoText(iso)) return Value(*when);
            return Value(std::string(text, length));
        }
        default:
            if (length == 0) return Value();  // Oracle's empty text is null
            return Value(std::string(text, length));
    }
}

}  // namespace korva::db::postgres
