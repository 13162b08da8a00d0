/*
 * Converts and compares the variant held by Value. Text becomes a number only when, after commas
 * become points and surrounding blanks are trimmed, the whole of it parses. Whole doubles print
 * without a decimal point. Equality treats an int and a float with the same value as equal, so 3
 * equals 3.0.
 */
#include "db/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korva::db {
namespace {

// Every comma becomes a point, so "1,5" parses as 1.5. Text of only spaces or tabs returns false.
// Success requires from_chars to consume the whole trimmed text, so "12abc" fails.
bool parseNumber(const std::string& s, double& out) {
    std::string t;
    t.reserve(s.size());
    for (char c : s) t += (c == ',') ? '.' : c;
    const auto first = t.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = t.find_last_not_of(" \t");
    t = t.substr(first, last - first + 1);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // std::from_chars does not accept a leading plus sign, so one is stepped over; "+" alone then
    // leaves nothing to parse and fails.
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

std::string formatDouble(double v) {
    // Finite whole values below 1e15 in magnitude print as integers, e.g. 42.0 gives "42".
    // Everything else uses 15 significant digits, e.g. 0.1 gives "0.1" and 1e20 gives "1e+20".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

const char* dataTypeName(DataType type) {
    switch (type) {
        case DataType::Unknown: return "Unknown";
        case DataType::Int8: return "Int8";
        case DataType::Int16: return "Int16";
        case DataType::Int32: return "Int32";
        case DataType::Int64: return "Int64";
        case DataType::Float: return "Float";
        case DataType::String: return "String";
        case DataType::Memo: return "Memo";
        case DataType::DateTime: return "DateTime";
        case DataType::Blob: return "Blob";
    }
    return "Unknown";
}

bool isIntegerType(DataType type) {
    return type == DataType::Int8 || type == DataType::Int16 || type == DataType::Int32 ||
           type == DataType::Int64;
}

std::int64_t Value::toInt() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    // std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. Text that does not
    // parse gives 0.
    if (auto p = std::get_if<double>(&v_)) return static_cast<std::int64_t>(std::llround(*p));
    if (auto p = std::get_if<std::string>(&v_)) {
        double d = 0;
        return parseNumber(*p, d) ? static_cast<std::int64_t>(std::llround(d)) : 0;
    }
    // The date serial is truncated toward zero by the cast, not rounded as doubles are above.
    if (auto p = std::get_if<DateTime>(&v_)) return static_cast<std::int64_t>(p->serial);
    return 0;
}

double Value::toDouble() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::string>(&v_)) {
        double d = 0;
        return parseNumber(*p, d) ? d : 0.0;
    }
    if (auto p = std::get_if<DateTime>(&v_)) return p->serial;
    return 0.0;
}

std::string Value::toText() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v_)) return formatDouble(*p);
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<DateTime>(&v_)) return p->toIsoText();
    return {};
}

// Text that is not ISO date text gives the default DateTime, as null does. Ints and floats are
// taken as a date serial.
DateTime Value::toDateTime() const {
    if (auto p = std::get_if<DateTime>(&v_)) return *p;
    if (auto p = std::get_if<std::string>(&v_)) {
        if (auto d = DateTime::fromIsoText(*p)) return *d;
        return {};
    }
    if (isNumber()) return DateTime{toDouble()};
    return {};
}

// Two ints compare exactly as int64, which keeps values above 2^53 distinct. Mixed numbers compare
// as doubles. Any other pair compares kind and content through the variant, so the text "1"
// differs from the int 1, and two nulls are equal.
bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        if (a.isInteger() && b.isInteger()) return a.toInt() == b.toInt();
        return a.toDouble() == b.toDouble();
    }
    return a.v_ == b.v_;
}

}  // namespace korva::db
