#pragma once

// The module's number and date formatting: Brazilian conventions (comma decimal separator,
// point thousands separator, day/month/year dates) and the picture formats the screens use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/datetime.h"

namespace korva::db {

struct FormatSettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longTimeFormat = "hh:nn:ss";
};

// The one module-wide settings object every conversion uses by default.
FormatSettings& formatSettings();

// Picture formats: '0' digit (always shown), '#' digit (only when significant), '.' decimal
// point, ',' in the integer part turns on grouping by thousands, "..." or '...' literal
// text, any other character literal; up to three sections "positive;negative;zero".
// Rounds half away from zero on the decimal digits. An empty format gives FloatToStr.
std::string FormatFloat(std::string_view format, double value,
                        const FormatSettings& settings = formatSettings());

// Shortest general form with up to 15 significant digits: 1.5 → "1,5", 2.0 → "2".
std::string FloatToStr(double value, const FormatSettings& settings = formatSettings());

// Strict parsing with the settings: optional sign, digits, the decimal separator; blanks
// around are ignored; no thousands separators. "1,5" → 1.5; "1.5" is not a number when the
// decimal separator is a comma (so "1.234" can never silently become 1.234 instead of 1234).
std::optional<double> TryStrToFloat(std::string_view text,
                                    const FormatSettings& settings = formatSettings());
// As TryStrToFloat; ConvertError "'x' não é um valor numérico válido" otherwise.
double StrToFloat(std::string_view text, const FormatSettings& settings = formatSettings());
double StrToFloatDef(std::string_view text, double fallback,
                     const FormatSettings& settings = formatSettings());

std::optional<std::int64_t> TryStrToInt(std::string_view text);

// Date pictures as DateTime::format, plus "c" (short date, then long time when the time
// part is not zero), "/" and ":" standing for the settings' separators.
std::string FormatDateTime(std::string_view format, DateTime value,
                           const FormatSettings& settings = formatSettings());
std::string DateToStr(DateTime value, const FormatSettings& settings = formatSettings());
std::string TimeToStr(DateTime value, const FormatSettings& settings = formatSettings());
// "dd/mm/yyyy", with " hh:nn:ss" when there is a time part.
std::string DateTimeToStr(DateTime value, const FormatSettings& settings = formatSettings());

// "dd/mm/yyyy", "dd/mm/yy" (years below 50 are 20yy), optionally followed by "hh:nn" or
// "hh:nn:ss"; ISO "yyyy-mm-dd[ hh:nn:ss]" is accepted too.
std::optional<DateTime> TryStrToDateTime(std::string_view text,
                                         const FormatSettings& settings = formatSettings());
DateTime StrToDateTime(std::string_view text, const FormatSettings& settings = formatSettings());

}  // namespace korva::db
