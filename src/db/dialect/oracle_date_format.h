#pragma once

// Oracle date format models (TO_CHAR(date, fmt), TO_DATE(text, fmt)) over the storage form
// of dates in the embedded database, "YYYY-MM-DD HH:MM:SS".

#include <optional>
#include <string>
#include <string_view>

#include "db/datetime.h"

namespace korva::db::dialect {

// The storage form, or its date-only prefix; nothing else (no lenient parsing, so that
// text columns are not taken for dates).
std::optional<DateTime> parseStoredDate(std::string_view text);

// Elements: DD, MM, YYYY, YY, HH24, HH (12-hour), MI, SS, and the separators
// / - : . , ; and blanks; "quoted text" is copied. nullopt for any other element.
std::optional<std::string> formatOracleDate(const DateTime& value, std::string_view format);

// TO_DATE with the same elements; nullopt when the text does not match the model.
std::optional<DateTime> parseOracleDate(std::string_view text, std::string_view format);

}  // namespace korva::db::dialect
