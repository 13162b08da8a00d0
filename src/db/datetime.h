#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korva::db {

// A point in time as the ERP's clients count it: days since 1899-12-30, the
// fraction being the time of day (0.25 is 06:00). Date arithmetic in days
// (server time minus 0.125 day) is then plain arithmetic.
struct DateTime {
    double serial = 0.0;

    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    // Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DDTHH:MM:SS[.mmm]".
    static std::optional<DateTime> fromIsoText(std::string_view text);
    static DateTime now();  // local wall clock

    // "YYYY-MM-DD HH:MM:SS": the storage form of the embedded database; it sorts in time order.
    std::string toIsoText() const;
    // Formats with the ERP's picture letters: dd mm yyyy yy hh nn ss zzz ("nn" is minutes,
    // "mm" after "hh" is minutes too, as the ERP's clients read it).
    std::string format(std::string_view picture) const;

    void parts(int& year, int& month, int& day, int& hour, int& minute, int& second,
               int& millisecond) const;
    DateTime dateOnly() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace korva::db
