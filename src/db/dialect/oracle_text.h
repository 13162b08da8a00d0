#pragma once

// Oracle's text built-ins over UTF-8, counting characters, not bytes.

#include <optional>
#include <string>
#include <string_view>

namespace korva::db::dialect {

// Folds ASCII and the Latin-1 letters (á â ã à ç é ê í ó ô õ ú ü ñ ...), so that
// UPPER('ação') = 'AÇÃO' as in the ERP's database character set.
std::string oracleUpper(std::string_view text);
std::string oracleLower(std::string_view text);

// SUBSTR: position 0 counts as 1, a negative position counts from the end; nullopt when
// nothing is left (Oracle's empty string is null).
std::optional<std::string> oracleSubstr(std::string_view text, long long position,
                                        std::optional<long long> length);

// INSTR: 1-based position of the occurrence-th match searching from position (negative:
// backwards from the end); 0 when none.
long long oracleInstr(std::string_view text, std::string_view search, long long position,
                      long long occurrence);

enum class TrimSide { Both, Leading, Trailing };
std::string oracleTrim(std::string_view text, std::string_view set, TrimSide side);

// Case-sensitive LIKE with % and _, an optional escape character.
bool oracleLike(std::string_view pattern, std::string_view text, std::optional<char32_t> escape);

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace korva::db::dialect
