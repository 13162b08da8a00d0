/*
 * Converts between the serial day count of DateTime and calendar parts, using Gregorian day
 * numbers counted from 1970-01-01 and shifted by the 25569 days between the two epochs.
 * fromIsoText and now both build their result through fromParts. parts inverts that conversion,
 * and dateOnly, toIsoText and format all start from parts. Only parts rounds, to the nearest
 * millisecond; fromParts keeps the exact fraction.
 */
#include "db/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace korva::db {
namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochSerial = 25569.0;
constexpr double kMsPerDay = 86400000.0;

// Days since 1970-01-01 for a Gregorian date. Years are counted from March so the leap day falls
// last, and 400-year eras of 146097 days keep the division exact for years before zero. Trace for
// 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080; 4*146097 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil over the same March-based eras; the final (m <= 2) moves January and
// February back into the civil year that follows the March-based one.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe) + static_cast<int>(era) * 400 + (m <= 2);
}

// Zero-pads to the given width, so pad(7, 2) is "07"; a wider value keeps all its digits.
std::string pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

}  // namespace

// Month and day are not range-checked here; they go straight into the day-number formula. Example:
// 2000-01-01 06:00 gives 10957 days from 1970, serial 36526, plus 0.25 for the time, so 36526.25.
DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const double days = static_cast<double>(
                            daysFromCivil(year, static_cast<unsigned>(month),
                                          static_cast<unsigned>(day))) +
                        kUnixEpochSerial;
    const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return DateTime{days + ms / kMsPerDay};
}

// sscanf's count tells which form matched: 3 is a date alone, 7 is a date with seconds, 8 adds
// milliseconds. Characters after the last field read are ignored.
std::optional<DateTime> DateTime::fromIsoText(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    const std::string t(text);
    char sep = 0;
    const int n = std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d.%3d", &y, &mo, &d, &sep, &h,
                              &mi, &s, &ms);
    if (n < 3 || mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    if (n > 3 && sep != ' ' && sep != 'T') return std::nullopt;
    // A time cut short, such as "2024-01-02 10:30" (count 6), is refused rather than read with
    // zero seconds.
    if (n > 3 && n < 7) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return fromParts(y, mo, d, h, mi, s, ms);
}

// Uses localtime_r for the local wall-clock fields; the milliseconds come from the epoch count,
// which has the same remainder within the second.
DateTime DateTime::now() {
    using namespace std::chrono;
    const auto nowPoint = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&tt, &local);
    const int ms = static_cast<int>(
        duration_cast<milliseconds>(nowPoint.time_since_epoch()).count() % 1000);
    return fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, ms);
}

void DateTime::parts(int& year, int& month, int& day, int& hour, int& minute, int& second,
                     int& millisecond) const {
    // Rounding to whole milliseconds first makes 0.25 come out as exactly 06:00:00.000 despite
    // binary fractions. A negative remainder is moved into the previous day: serial -0.25 gives
    // days 0 and rest -21600000, then days -1 and rest 64800000, so 1899-12-29 18:00.
    std::int64_t totalMs = std::llround(serial * kMsPerDay);
    std::int64_t days = totalMs / static_cast<std::int64_t>(kMsPerDay);
    std::int64_t rest = totalMs % static_cast<std::int64_t>(kMsPerDay);
    if (rest < 0) {
        rest += static_cast<std::int64_t>(kMsPerDay);
        --days;
    }
    // Serial day numbers count from 1899-12-30, so the epoch offset is taken off before
    // civilFromDays, which counts from 1970-01-01.
    civilFromDays(days - static_cast<std::int64_t>(kUnixEpochSerial), year, month, day);
    millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    second = static_cast<int>(rest % 60);
    rest /= 60;
    minute = static_cast<int>(rest % 60);
    hour = static_cast<int>(rest / 60);
}

DateTime DateTime::dateOnly() const {
    int y, mo, d, h, mi, s, ms;
    parts(y, mo, d, h, mi, s, ms);
    // Rebuilding from the date parts alone drops the time of day, giving that date's midnight.
    return fromParts(y, mo, d);
}

std::string DateTime::toIsoText() const { return format("yyyy-mm-dd hh:nn:ss"); }

// At each position the longer token is tried first ("yyyy" before "yy"), and any other character,
// including a lone "y" or "m", is copied unchanged. afterHour stays set once any "hh" has
// appeared, so in "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes.
std::string DateTime::format(std::string_view picture) const {
    int y, mo, d, h, mi, s, ms;
    parts(y, mo, d, h, mi, s, ms);
    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < picture.size();) {
        auto starts = [&](std::string_view token) {
            return picture.substr(i, token.size()) == token;
        };
        if (starts("yyyy")) {
            out += pad(y, 4), i += 4;
        } else if (starts("yy")) {
            out += pad(y % 100, 2), i += 2;
        } else if (starts("dd")) {
            out += pad(d, 2), i += 2;
        } else if (starts("hh")) {
            out += pad(h, 2), i += 2, afterHour = true;
        } else if (starts("nn")) {
            out += pad(mi, 2), i += 2;
        } else if (starts("mm")) {
            out += pad(afterHour ? mi : mo, 2), i += 2;
        } else if (starts("ss")) {
            out += pad(s, 2), i += 2;
        } else if (starts("zzz")) {
            out += pad(ms, 3), i += 3;
        } else {
            out += picture[i++];
        }
    }
    return out;
}

}  // namespace korva::db
