/*
 * Converts numbers and dates to and from text under a FormatSettings, and formatSettings() hands
 * out one shared instance as the default. FormatFloat splits a picture into sections and picks one
 * by the value's sign and by whether it rounds to zero. applySection reads that section into a
 * Picture, rounds the value with roundedDigits, then walks the same section again to emit digits,
 * separators and literal text. The parsers rewrite text into the '.'-decimal form std::from_chars
 * reads, or split date text into numeric fields. FormatDateTime hands runs of picture letters to
 * DateTime::format and inserts the settings' separators itself.
 */
#include "db/format_settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "db/db_errors.h"

namespace korva::db {
namespace {

// Removes only spaces and tabs from the ends; a newline or other whitespace stays and makes the
// parsers reject the text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits a picture into its sections at ';' outside quoted text.
std::vector<std::string_view> sections(std::string_view format) {
    std::vector<std::string_view> out;
    // Quote characters stay in the returned sections, and a quote that is never closed keeps every
    // later ';' inside it.
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is always pushed, so "0;" gives two sections, the second empty, which
    // FormatFloat treats as absent.
    out.push_back(format.substr(start));
    return out;
}

// |value| as decimal digits rounded half away from zero to `decimals` places, working on the
// 15 significant digits a double holds (so 2.675 rounds to 2.68, as the user reads it).
struct Digits {
    std::string integer;   // no leading zeros; empty for 0
    std::string fraction;  // exactly `decimals` digits
    bool zero() const {
        return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Works on |value|, and the caller adds any sign; NaN and infinities come out as the all-zero
// digits of 0.
Digits roundedDigits(double value, int decimals) {
    Digits d;
    value = std::fabs(value);
    if (value == 0.0 || !std::isfinite(value)) {
        d.fraction.assign(static_cast<std::size_t>(decimals), '0');
        return d;
    }
    char buf[64];
    // "%.14e" prints one digit before the point and 14 after, 15 significant digits; the loop
    // keeps only the digits: 2.675 gives mantissa "267500000000000" and exponent 0.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') mantissa += *p;
    }
    const int exponent = std::atoi(p + 1);
    int point = exponent + 1;  // digits before the decimal point
    std::string s = mantissa;
    // Below 1 the mantissa gets leading zeros so the point falls after the first digit: 0.0042 has
    // exponent -3, point -2, so three zeros go in and point becomes 1.
    if (point <= 0) {
        s.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const std::size_t cut = static_cast<std::size_t>(point + decimals);
    // Pads so s[cut], the digit that decides rounding, exists when point + decimals passes 15
    // digits, as for 1e20 with no decimals.
    if (s.size() < cut + 1) s.append(cut + 1 - s.size(), '0');
    const bool roundUp = s[cut] >= '5';
    s.resize(cut);
    // Carry: trailing nines become zeros, and if none is left to bump a leading '1' adds an
    // integer digit: 9.996 to 2 places gives integer "10", fraction "00".
    if (roundUp) {
        int i = static_cast<int>(s.size()) - 1;
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '9')
            s[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++s[static_cast<std::size_t>(i)];
        } else {
            s.insert(0, 1, '1');
            ++point;
        }
    }
    d.integer = s.substr(0, static_cast<std::size_t>(point));
    d.fraction = s.substr(static_cast<std::size_t>(point));
    // Strips the padding zeros, so 0.0042 to 2 places leaves integer empty and fraction "00",
    // which Digits::zero reports.
    const auto nonZero = d.integer.find_first_not_of('0');
    d.integer = nonZero == std::string::npos ? std::string() : d.integer.substr(nonZero);
    return d;
}

// One section of a picture, read once.
struct Picture {
    // Count of '0' and '#' before the decimal point.
    int intPlaceholders = 0;
    // Integer digits always shown: placeholders from the leftmost '0' to the point, so "#,##0"
    // gives 1 and "000" gives 3.
    int minIntDigits = 0;
    // Position of the last '0' after the point: ".0#" gives 1, ".#0" gives 2; fraction digits are
    // never trimmed below it.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasPoint = false;
};

// Only the first '.' starts the fraction and ',' counts only before it. "#,##0.00" gives 4 integer
// placeholders, leftmost '0' at index 3, so minIntDigits 1, both decimal counts 2, grouping on.
Picture readPicture(std::string_view section) {
    Picture pic;
    char quote = 0;
    bool afterPoint = false;
    int zeroSeen = -1;  // index among integer placeholders of the leftmost '0'
    for (char c : section) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '.' && !afterPoint) {
            afterPoint = pic.hasPoint = true;
        } else if (c == ',' && !afterPoint) {
            pic.grouping = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++pic.maxDecimals;
                if (c == '0') pic.minDecimals = pic.maxDecimals;
            } else {
                if (c == '0' && zeroSeen < 0) zeroSeen = pic.intPlaceholders;
                ++pic.intPlaceholders;
            }
        }
    }
    if (zeroSeen >= 0) pic.minIntDigits = pic.intPlaceholders - zeroSeen;
    return pic;
}

std::string applySection(std::string_view section, double value, bool withSign,
                         const FormatSettings& fs) {
    const Picture pic = readPicture(section);
    Digits d = roundedDigits(value, pic.maxDecimals);
    // Drops trailing zeros that only '#' covers: "0.0#" with 1.5 rounds to "50", trimmed to "5".
    while (static_cast<int>(d.fraction.size()) > pic.minDecimals && !d.fraction.empty() &&
           d.fraction.back() == '0') {
        d.fraction.pop_back();
    }
    // No minus for a value that rounds to zero: -0.001 with "0.00" gives "0,00". The '-' precedes
    // everything, literal prefixes included.
    const bool negative = withSign && value < 0 && !d.zero();
    std::string digits = d.integer;
    if (static_cast<int>(digits.size()) < pic.minIntDigits) {
        digits.insert(0, static_cast<std::size_t>(pic.minIntDigits) - digits.size(), '0');
    }
    const int length = static_cast<int>(digits.size());

    std::string out;
    if (negative) out += '-';
    // Adds a thousands separator when the digits still to the right are a positive multiple of 3:
    // "1234567" gets one after '1' and after '4', giving "1.234.567".
    auto emitDigit = [&](int i) {
        out += digits[static_cast<std::size_t>(i)];
        const int rest = length - 1 - i;
        if (pic.grouping && rest > 0 && rest % 3 == 0) out += fs.thousandSeparator;
    };
    char quote = 0;
    bool afterPoint = false;
    int placeholder = 0;  // integer placeholders seen
    std::size_t fracUsed = 0;
    for (char c : section) {
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                out += c;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // With no fraction digits left the separator is left out too, so "0.##" with 2.0 gives
            // "2".
            if (!d.fraction.empty()) out += fs.decimalSeparator;
        } else if (c == ',' && !afterPoint) {
            // grouping marker only
        } else if ((c == '0' || c == '#') && !afterPoint) {
            // Right-aligns digits to placeholders. With "#,##0" and 5, slots run -3 to 0 and only
            // the last prints; with 1234567 the first slot is 3, so digits 0 to 2, which have no
            // placeholder, come out first.
            const int slot = length - pic.intPlaceholders + placeholder;
            if (placeholder == 0) {
                for (int i = 0; i < slot; ++i) emitDigit(i);  // digits beyond the picture
            }
            if (slot >= 0) emitDigit(slot);
            ++placeholder;
        } else if (c == '0' || c == '#') {
            if (fracUsed < d.fraction.size()) out += d.fraction[fracUsed++];
        } else {
            // Any other character, a second '.' or a ',' after the point included, is copied
            // literally.
            out += c;
        }
    }
    return out;
}

}  // namespace

// Built on first call; a change to it affects every later call that takes the default argument.
FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

std::string FloatToStr(double value, const FormatSettings& settings) {
    char buf[64];
    // "%.15g" drops trailing zeros; the loop swaps in the decimal separator and rewrites the
    // exponent: 1e-05 becomes "1E-5", 1.5e+20 becomes "1,5E20".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string out;
    for (const char* p = buf; *p; ++p) {
        if (*p == '.') {
            out += settings.decimalSeparator;
        } else if (*p == 'e') {
            out += 'E';
            ++p;
            if (*p == '-') out += '-';
            // Skips leading exponent zeros but keeps the last digit.
            ++p;
            while (*p == '0' && p[1]) ++p;
            out += p;
            break;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings) {
    if (format.empty()) return FloatToStr(value, settings);
    const auto parts = sections(format);
    // The negative section wins over the zero section: with "0.00;(0.00);zero", -0.001 gives
    // "(0,00)". It prints the magnitude, without a sign.
    if (value < 0 && parts.size() >= 2 && !parts[1].empty()) {
        return applySection(parts[1], value, false, settings);
    }
    // Chosen when the value rounds to zero at the first section's decimals, so "0.00;;nada" prints
    // "nada" for 0.004. Sections after the third are ignored.
    if (parts.size() >= 3 && !parts[2].empty() &&
        roundedDigits(value, readPicture(parts[0]).maxDecimals).zero()) {
        return applySection(parts[2], value, false, settings);
    }
    return applySection(parts[0], value, true, settings);
}

std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& settings) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    // '.' as decimal point and no '+', since from_chars accepts no leading plus.
    std::string t;
    t.reserve(text.size());
    bool seenSeparator = false;
    bool seenDigit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            t += c;
        } else if (c == settings.decimalSeparator && !seenSeparator) {
            seenSeparator = true;
            t += '.';
        } else if ((c == '+' || c == '-') && i == 0) {
            if (c == '-') t += c;
        } else if ((c == 'e' || c == 'E') && seenDigit && i + 1 < text.size()) {
            t += 'e';
            std::size_t j = i + 1;
            if (text[j] == '+' || text[j] == '-') {
                if (text[j] == '-') t += '-';
                ++j;
            }
            if (j >= text.size()) return std::nullopt;
            for (; j < text.size(); ++j) {
                if (text[j] < '0' || text[j] > '9') return std::nullopt;
                t += text[j];
            }
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;
    double out = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // Out-of-range text such as "1e999" is an error from from_chars and gives nullopt.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return out;
}

double StrToFloat(std::string_view text, const FormatSettings& settings) {
    if (auto v = TryStrToFloat(text, settings)) return *v;
    throw ConvertError("'" + std::string(text) + "' não é um valor numérico válido");
}

// Any text TryStrToFloat rejects yields fallback; nothing is thrown.
double StrToFloatDef(std::string_view text, double fallback, const FormatSettings& settings) {
    return TryStrToFloat(text, settings).value_or(fallback);
}

std::optional<std::int64_t> TryStrToInt(std::string_view text) {
    text = trim(text);
    // Drops one '+' that from_chars would refuse; overflow or trailing characters give nullopt.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t out = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return out;
}

std::string FormatDateTime(std::string_view format, DateTime value,
                           const FormatSettings& settings) {
    std::string out;
    std::string pending;  // picture tokens not yet formatted
    // Sends each run of picture letters to DateTime::format in one call, so tokens like "yyyy"
    // arrive whole; quotes, '/' and 'c' flush first.
    auto flush = [&] {
        if (!pending.empty()) out += value.format(pending);
        pending.clear();
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            flush();
            // Copied without quotes; an unclosed quote takes the rest of the format.
            const auto end = format.find(c, i + 1);
            const auto stop = end == std::string_view::npos ? format.size() : end;
            out += format.substr(i + 1, stop - i - 1);
            i = stop;
        } else if (c == 'c' || c == 'C') {
            flush();
            out += FormatDateTime(settings.shortDateFormat, value, settings);
            if (value.serial != std::floor(value.serial)) {
                out += ' ';
                out += FormatDateTime(settings.longTimeFormat, value, settings);
            }
        } else if (c == '/') {
            flush();
            out += settings.dateSeparator;
        } else if (c == ':') {
            // ':' stays in the pending run; for another separator a '\x01' marker goes in and is
            // swapped once the text is built.
            pending += settings.timeSeparator == ':' ? ':' : '\x01';
        } else {
            pending += c;
        }
    }
    flush();
    // Covers all of out, literal text and nested 'c' output included.
    if (settings.timeSeparator != ':') {
        for (auto& ch : out) {
            if (ch == '\x01') ch = settings.timeSeparator;
        }
    }
    return out;
}

std::string DateToStr(DateTime value, const FormatSettings& settings) {
    return FormatDateTime(settings.shortDateFormat, value, settings);
}

std::string TimeToStr(DateTime value, const FormatSettings& settings) {
    return FormatDateTime(settings.longTimeFormat, value, settings);
}

std::string DateTimeToStr(DateTime value, const FormatSettings& settings) {
    return FormatDateTime("c", value, settings);
}

std::optional<DateTime> TryStrToDateTime(std::string_view text, const FormatSettings& settings) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    // Any text with '-' at index 4 and at least 10 characters goes whole to DateTime::fromIsoText.
    if (text.size() >= 10 && text[4] == '-') return DateTime::fromIsoText(text);
    // Day, month, year, hour, minute, second; count is how many fields have ended, and index size
    // acts as an end marker.
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    int digits = 0;
    int yearDigits = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        if (c >= '0' && c <= '9') {
            if (count >= 6) return std::nullopt;
            parts[count] = parts[count] * 10 + (c - '0');
            ++digits;
            continue;
        }
        // Allowed field ends depend on count: date separator after day and month, blanks after
        // year, time separator after hour and minute, end after any. "05/11/24 08:30" gives {5,
        // 11, 24, 8, 30, 0}, count 5.
        const bool dateSep = c == settings.dateSeparator && count < 2;
        const bool blank = c == ' ' && count == 2;
        const bool timeSep = c == settings.timeSeparator && count >= 3 && count < 5;
        const bool end = c == '\0';
        if (digits == 0 || !(dateSep || blank || timeSep || end)) return std::nullopt;
        if (count == 2) yearDigits = digits;
        ++count;
        digits = 0;
        if (end) break;
        if (blank) {
            while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
        }
    }
    if (count != 3 && count != 5 && count != 6) return std::nullopt;
    int year = parts[2];
    // Years of up to two digits pivot at 50: "49" is 2049, "50" is 1950; "024" stays 24.
    if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
    const int day = parts[0], month = parts[1];
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month is tested before kDays is indexed, so 0 or 13 never reads outside it; February allows
    // 29 until the leap test below.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    if (parts[3] > 23 || parts[4] > 59 || parts[5] > 59) return std::nullopt;
    return DateTime::fromParts(year, month, day, parts[3], parts[4], parts[5]);
}

DateTime StrToDateTime(std::string_view text, const FormatSettings& settings) {
    if (auto v = TryStrToDateTime(text, settings)) return *v;
    throw ConvertError("'" + std::string(text) + "' não é uma data válida");
}

}  // namespace korva::db
