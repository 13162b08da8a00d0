#pragma once

// TO_CHAR with a format model written in the statement, as PostgreSQL expressions that give
// Oracle's text: the session's decimal comma and group point (or those of an
// NLS_NUMERIC_CHARACTERS argument), Brazilian Portuguese names of months and days (or
// English ones), FM toggling for the rest of the model, '#'s across the whole width when a
// number does not fit, hexadecimal X. A model PostgreSQL cannot follow fails as Oracle fails
// (ORA-01481, ORA-01821, ORA-12702) or with ORA-03001 naming what is not offered.

#include <optional>
#include <string>
#include <string_view>

namespace korva::db::postgres {

// A model of a number (digits 9 0 X, D G . , $ S MI PR FM) rather than of a date.
bool isNumberModel(std::string_view model);

// `value` and the result are PostgreSQL expressions; `nls` is the text of the NLS argument,
// when the call has one.
std::string numberToChar(const std::string& value, std::string_view model,
                         std::optional<std::string_view> nls);
std::string dateToChar(const std::string& value, std::string_view model,
                       std::optional<std::string_view> nls);

}  // namespace korva::db::postgres
