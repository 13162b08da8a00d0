/*
 * Text built-ins of the Oracle dialect, registered as SQLite functions under ora_* names and under
 * SQLite's own name like, plus registerOracleFunctions, which registers every group of ora_*
 * functions. Each function reads its arguments through textOf and numberOf, and most answer NULL
 * as soon as any argument is NULL. Lengths, positions and character sets count characters: the
 * text is decoded from UTF-8 to char32_t before the work and encoded back after it. Case,
 * trimming, SUBSTR, INSTR and LIKE matching are left to the oracle_text helpers, and failures are
 * reported as ORA-numbered messages.
 */
#include "db/dialect/oracle_functions.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "db/dialect/oracle_function_groups.h"
#include "db/dialect/oracle_text.h"

namespace korva::db::dialect {

namespace {

using namespace values;

void trimWith(sqlite3_context* ctx, int argc, Args argv, TrimSide side) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // The default set is a single space; ora_trim is registered for exactly one argument, so only
    // LTRIM and RTRIM take a set of their own.
    resultText(ctx, oracleTrim(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : " ", side));
}
void trim(sqlite3_context* ctx, int argc, Args argv) {
    trimWith(ctx, argc, argv, TrimSide::Both);
}
void ltrim(sqlite3_context* ctx, int argc, Args argv) {
    trimWith(ctx, argc, argv, TrimSide::Leading);
}
void rtrim(sqlite3_context* ctx, int argc, Args argv) {
    trimWith(ctx, argc, argv, TrimSide::Trailing);
}

void substr(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto position = numberOf(argv[1]);
    const auto length = argc > 2 ? numberOf(argv[2]) : std::optional<double>();
    if (!position || (argc > 2 && !length)) return invalidNumber(ctx);
    std::optional<long long> count;
    // Position and length are truncated toward zero: SUBSTR(s, 2.7, 1.9) takes position 2 and
    // length 1.
    if (length) count = static_cast<long long>(std::trunc(*length));
    const auto part =
        oracleSubstr(textOf(argv[0]), static_cast<long long>(std::trunc(*position)), count);
    // When oracleSubstr yields no part, the result is NULL rather than an empty text.
    part ? resultText(ctx, *part) : sqlite3_result_null(ctx);
}

void upper(sqlite3_context* ctx, int, Args argv) {
    isNull(argv[0]) ? sqlite3_result_null(ctx) : resultText(ctx, oracleUpper(textOf(argv[0])));
}
void lower(sqlite3_context* ctx, int, Args argv) {
    isNull(argv[0]) ? sqlite3_result_null(ctx) : resultText(ctx, oracleLower(textOf(argv[0])));
}

void instr(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Position and occurrence default to 1 and are turned into integers by static_cast, which
    // truncates toward zero.
    const auto position = argc > 2 ? numberOf(argv[2]) : std::optional<double>(1);
    const auto occurrence = argc > 3 ? numberOf(argv[3]) : std::optional<double>(1);
    if (!position || !occurrence) return invalidNumber(ctx);
    sqlite3_result_int64(
        ctx, oracleInstr(textOf(argv[0]), textOf(argv[1]), static_cast<long long>(*position),
                         static_cast<long long>(*occurrence)));
}

void replace(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    std::string text = textOf(argv[0]);
    // A null search text leaves the text unchanged, and a null or missing replacement removes each
    // match.
    if (isNull(argv[1])) return resultText(ctx, text);
    const std::string from = textOf(argv[1]);
    const std::string to = argc > 2 && !isNull(argv[2]) ? textOf(argv[2]) : std::string();
    std::string out;
    // Scanning resumes after each match, so inserted text is never searched again: REPLACE('aa',
    // 'a', 'aa') gives 'aaaa'.
    for (std::size_t at = 0;;) {
        const auto found = text.find(from, at);
        if (found == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, found - at) + to;
        at = found + from.size();
    }
    resultText(ctx, out);
}

// Oracle's "||": a null operand counts as empty; all of them null gives null.
void concat(sqlite3_context* ctx, int argc, Args argv) {
    std::string out;
    for (int i = 0; i < argc; ++i) {
        if (!isNull(argv[i])) out += textOf(argv[i]);
    }
    resultText(ctx, out);
}

// SQLite calls like(pattern, text[, escape]) for "text LIKE pattern".
void like(sqlite3_context* ctx, int argc, Args argv) {
    // SQLite passes the pattern first and the text second, the reverse of how the operator is
    // written.
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::optional<char32_t> escape;
    if (argc > 2) {
        // The escape must be one character counted after UTF-8 decoding, so a two-byte 'é' is
        // accepted.
        const std::u32string e = decodeUtf8(textOf(argv[2]));
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ORA-01425: caractere de escape inválido", -1);
        escape = e.front();
    }
    sqlite3_result_int(ctx, oracleLike(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

// TRIM(LEADING|TRAILING|BOTH c FROM s): the set is one character.
void trimFrom(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string side = textOf(argv[0]);
    const std::string set = textOf(argv[1]);
    if (decodeUtf8(set).size() != 1)
        return error(ctx, "ORA-30001: o conjunto de corte deve ter apenas um caractere");
    // Any side other than LEADING or TRAILING, compared exactly as given, trims both ends.
    const TrimSide s = side == "LEADING"    ? TrimSide::Leading
                       : side == "TRAILING" ? TrimSide::Trailing
                                            : TrimSide::Both;
    resultText(ctx, oracleTrim(textOf(argv[2]), set, s));
}

// Each word: its first letter upper case, the others lower; words are runs of letters and
// digits.
void initcap(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // The whole text is lowered first, so only the start of each word needs raising: 'joao-SILVA
    // 2x' gives 'Joao-Silva 2x'.
    const std::u32string chars = decodeUtf8(oracleLower(textOf(argv[0])));
    std::string out;
    bool wordStart = true;
    for (char32_t c : chars) {
        const std::string one = encodeUtf8(std::u32string(1, c));
        // A character whose upper case differs from it counts as a letter, and ASCII letters and
        // digits count too, so a non-ASCII character without case separates words.
        const bool letterOrDigit =
            oracleUpper(one) != one || (c < 128 && std::isalnum(static_cast<int>(c)));
        out += wordStart && letterOrDigit ? oracleUpper(one) : one;
        wordStart = !letterOrDigit;
    }
    resultText(ctx, out);
}

// TRANSLATE(s, from, to): each character of from becomes the one at its place in to, or is
// dropped when to is shorter; a null to gives null.
void translate(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::u32string text = decodeUtf8(textOf(argv[0]));
    const std::u32string from = decodeUtf8(textOf(argv[1]));
    const std::u32string to = decodeUtf8(textOf(argv[2]));
    std::u32string out;
    for (char32_t c : text) {
        // find returns the first position, so a character repeated in from takes the mapping of
        // its first occurrence: TRANSLATE('a-b', '-b', '_') gives 'a_'.
        const auto at = from.find(c);
        if (at == std::u32string::npos)
            out += c;
        else if (at < to.size())
            out += to[at];
    }
    resultText(ctx, encodeUtf8(out));
}

// LPAD / RPAD to a length in characters, cutting a longer text; null for a length below 1.
void pad(sqlite3_context* ctx, int argc, Args argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto length = numberOf(argv[1]);
    if (!length) return invalidNumber(ctx);
    const long long n = static_cast<long long>(std::trunc(*length));
    if (n < 1) return sqlite3_result_null(ctx);
    std::u32string text = decodeUtf8(textOf(argv[0]));
    const std::u32string filler = decodeUtf8(argc > 2 ? textOf(argv[2]) : " ");
    const auto size = static_cast<std::size_t>(n);
    // A text at least as long as the target is cut to its first n characters, for LPAD as well as
    // RPAD.
    if (text.size() >= size) {
        text.resize(size);
        return resultText(ctx, encodeUtf8(text));
    }
    std::u32string padding;
    while (padding.size() < size - text.size()) padding += filler;
    padding.resize(size - text.size());
    resultText(ctx, encodeUtf8(left ? padding + text : text + padding));
}
void lpad(sqlite3_context* ctx, int argc, Args argv) {
    pad(ctx, argc, argv, true);
}
void rpad(sqlite3_context* ctx, int argc, Args argv) {
    pad(ctx, argc, argv, false);
}

void length(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Counts Unicode code points, not bytes.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(decodeUtf8(textOf(argv[0])).size()));
}

// Each entry gives the SQL name, the fewest and most arguments, and the function; -1 for
// ora_concat lets it take any number of arguments.
const FunctionEntry kTextFunctions[] = {
    {"ora_trim", 1, 1, trim},           {"ora_ltrim", 1, 2, ltrim},
    {"ora_rtrim", 1, 2, rtrim},         {"ora_trim_from", 3, 3, trimFrom},
    {"ora_substr", 2, 3, substr},       {"ora_upper", 1, 1, upper},
    {"ora_lower", 1, 1, lower},         {"ora_initcap", 1, 1, initcap},
    {"ora_instr", 2, 4, instr},         {"ora_replace", 2, 3, replace},
    {"ora_translate", 3, 3, translate}, {"ora_lpad", 2, 3, lpad},
    {"ora_rpad", 2, 3, rpad},           {"ora_length", 1, 1, length},
    {"ora_concat", -1, -1, concat},     {"like", 2, 3, like},
};

}  // namespace

void registerOracleTextFunctions(sqlite3* db) {
    registerFunctions(db, kTextFunctions);
}

void registerOracleFunctions(sqlite3* db) {
    // Registers each group of ora_* functions on the one connection it is given.
    registerOracleNumberFunctions(db);
    registerOracleDateFunctions(db);
    registerOracleTextFunctions(db);
    registerOracleAggregates(db);
    registerOracleAssignments(db);
}

}  // namespace korva::db::dialect
