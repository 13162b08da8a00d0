#include "db/dialect/oracle_date_format.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "db/dialect/tokenizer.h"

namespace korva::db::dialect {

namespace {

enum class Field { Literal, Day, Month, Year4, Year2, Hour24, Hour12, Minute, Second };

struct ElementRule {
    std::string_view name;
    Field field;
    int width;
};

// Longest names first, so that HH24 wins over HH and YYYY over YY.
constexpr std::array kElements{
    ElementRule{"YYYY", Field::Year4, 4},  ElementRule{"HH24", Field::Hour24, 2},
    ElementRule{"HH12", Field::Hour12, 2}, ElementRule{"YY", Field::Year2, 2},
    ElementRule{"DD", Field::Day, 2},      ElementRule{"MM", Field::Month, 2},
    ElementRule{"HH", Field::Hour12, 2},   ElementRule{"MI", Field::Minute, 2},
    ElementRule{"SS", Field::Second, 2},
};

struct Element {
    Field field = Field::Literal;
    int width = 0;
    std::string literal;
};

std::optional<std::vector<Element>> parseModel(std::string_view format) {
    std::vector<Element> out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '"') {
            const auto close = format.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.push_back({Field::Literal, 0, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
            continue;
        }
        if (std::string_view("/-:.,; ").find(c) != std::string_view::npos) {
            out.push_back({Field::Literal, 0, std::string(1, c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (const auto& rule : kElements) {
            if (format.size() - i >= rule.name.size() &&
                equalsNoCase(format.substr(i, rule.name.size()), rule.name)) {
                out.push_back({rule.field, rule.width, {}});
                i += rule.name.size();
                matched = true;
                break;
            }
        }
        if (!matched) return std::nullopt;
    }
    return out;
}

bool digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t k = at; k < at + count; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    }
    return true;
}

int number(std::string_view text, std::size_t at, std::size_t count) {
    int v = 0;
    for (std::size_t k = at; k < at + count; ++k) v = v * 10 + (text[k] - '0');
    return v;
}

bool validParts(int y, int mo, int d, int h, int mi, int s) {
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || y < 1) return false;
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[static_cast<std::size_t>(mo - 1)] && !(mo == 2 && d == 29 && !leap);
}

}  // namespace

std::optional<DateTime> parseStoredDate(std::string_view text) {
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (!digitsAt(text, 0, 4) || text[4] != '-' || !digitsAt(text, 5, 2) || text[7] != '-' ||
        !digitsAt(text, 8, 2))
        return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (text.size() == 19) {
        if (text[10] != ' ' || !digitsAt(text, 11, 2) || text[13] != ':' ||
            !digitsAt(text, 14, 2) || text[16] != ':' || !digitsAt(text, 17, 2))
            return std::nullopt;
        h = number(text, 11, 2);
        mi = number(text, 14, 2);
        s = number(text, 17, 2);
    }
    const int y = number(text, 0, 4), mo = number(text, 5, 2), d = number(text, 8, 2);
    if (!validParts(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime::fromParts(y, mo, d, h, mi, s);
}

std::optional<std::string> formatOracleDate(const DateTime& value, std::string_view format) {
    const auto model = parseModel(format);
    if (!model) return std::nullopt;
    int y, mo, d, h, mi, s, ms;
    value.parts(y, mo, d, h, mi, s, ms);
    std::string out;
    char buffer[16];
    for (const Element& e : *model) {
        int v = 0;
        switch (e.field) {
            case Field::Literal:
                out += e.literal;
                continue;
            case Field::Day:
                v = d;
                break;
            case Field::Month:
                v = mo;
                break;
            case Field::Year4:
                v = y;
                break;
            case Field::Year2:
                v = y % 100;
                break;
            case Field::Hour24:
                v = h;
                break;
            case Field::Hour12:
                v = h % 12 == 0 ? 12 : h % 12;
                break;
            case Field::Minute:
                v = mi;
                break;
            case Field::Second:
                v = s;
                break;
        }
        std::snprintf(buffer, sizeof buffer, "%0*d", e.width, v);
        out += buffer;
    }
    return out;
}

std::optional<DateTime> parseOracleDate(std::string_view text, std::string_view format) {
    const auto model = parseModel(format);
    if (!model) return std::nullopt;
    int y = 1900, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    std::size_t at = 0;
    for (const Element& e : *model) {
        if (e.field == Field::Literal) {
            if (text.substr(at, e.literal.size()) != e.literal) return std::nullopt;
            at += e.literal.size();
            continue;
        }
        // Oracle accepts fewer digits than the element's width ("1/2/2024").
        std::size_t count = 0;
        while (count < static_cast<std::size_t>(e.width) && digitsAt(text, at + count, 1)) ++count;
        if (count == 0) return std::nullopt;
        const int v = number(text, at, count);
        at += count;
        switch (e.field) {
            case Field::Day:
                d = v;
                break;
            case Field::Month:
                mo = v;
                break;
            case Field::Year4:
                y = v;
                break;
            case Field::Year2:
                y = 2000 + v;
                break;
            case Field::Hour24:
            case Field::Hour12:
                h = v;
                break;
            case Field::Minute:
                mi = v;
                break;
            case Field::Second:
                s = v;
                break;
            case Field::Literal:
                break;
        }
    }
    if (at != text.size() || !validParts(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime::fromParts(y, mo, d, h, mi, s);
}

}  // namespace korva::db::dialect
