#include "db/dialect/oracle_functions.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <string>

#include "db/datetime.h"
#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_number_format.h"
#include "db/dialect/oracle_text.h"
#include "db/driver.h"

namespace korva::db::dialect {

namespace {

using Args = sqlite3_value**;

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

std::string rawText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// Implicit number → text conversion, as the session's NLS settings write numbers.
std::string textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oracleNumberText(sqlite3_value_double(v));
        default:
            return rawText(v);
    }
}

std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
            return parseOracleNumber(rawText(v));
        default:
            return std::nullopt;
    }
}

std::optional<DateTime> dateOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    return parseStoredDate(rawText(v));
}

void resultText(sqlite3_context* ctx, const std::string& text) {
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double value) {
    if (value == std::trunc(value) && std::fabs(value) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

void resultDate(sqlite3_context* ctx, const DateTime& value) {
    resultText(ctx, value.toIsoText());
}

void invalidNumber(sqlite3_context* ctx) {
    sqlite3_result_error(ctx, "ORA-01722: número inválido", -1);
}
void invalidDate(sqlite3_context* ctx) {
    sqlite3_result_error(ctx, "ORA-01858: data inválida para o formato", -1);
}
void invalidFormat(sqlite3_context* ctx) {
    sqlite3_result_error(ctx, "ORA-01821: formato não reconhecido", -1);
}

bool anyNull(int argc, Args argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) return true;
    }
    return false;
}

void sysdate(sqlite3_context* ctx, int, Args) {
    resultDate(ctx, DateTime::now());
}

void dateAdd(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto date = dateOf(argv[0]);
    const auto days = numberOf(argv[1]);
    if (!date) return invalidDate(ctx);
    if (!days) return invalidNumber(ctx);
    resultDate(ctx, DateTime{date->serial + *days});
}

void dateDiff(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto a = dateOf(argv[0]);
    const auto b = dateOf(argv[1]);
    if (!a || !b) return invalidDate(ctx);
    resultNumber(ctx, std::round((a->serial - b->serial) * 86400.0) / 86400.0);
}

void trunc(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (const auto date = dateOf(argv[0])) {
        const std::string unit = argc > 1 ? oracleUpper(textOf(argv[1])) : "DD";
        int y, mo, d, h, mi, s, ms;
        date->parts(y, mo, d, h, mi, s, ms);
        if (unit == "DD" || unit == "DDD" || unit == "J") return resultDate(ctx, date->dateOnly());
        if (unit == "MM" || unit == "MONTH") return resultDate(ctx, DateTime::fromParts(y, mo, 1));
        if (unit == "YYYY" || unit == "YEAR") return resultDate(ctx, DateTime::fromParts(y, 1, 1));
        return invalidFormat(ctx);
    }
    const auto value = numberOf(argv[0]);
    if (!value) return invalidNumber(ctx);
    const auto digits = argc > 1 ? numberOf(argv[1]) : std::optional<double>(0);
    if (!digits) return invalidNumber(ctx);
    const double scale = std::pow(10.0, std::trunc(*digits));
    resultNumber(ctx, std::trunc(*value * scale) / scale);
}

void toDate(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string text = textOf(argv[0]);
    // A bound date value arrives in storage form already.
    if (const auto stored = parseStoredDate(text)) return resultDate(ctx, *stored);
    const std::string format =
        argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : "DD/MM/YYYY HH24:MI:SS";
    auto date = parseOracleDate(text, format);
    if (!date && argc == 1) date = parseOracleDate(text, "DD/MM/YYYY");
    if (!date) return invalidDate(ctx);
    resultDate(ctx, *date);
}

void toChar(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_TEXT) {
        if (const auto date = dateOf(argv[0])) {
            const auto text =
                formatOracleDate(*date, argc > 1 ? textOf(argv[1]) : "DD/MM/YYYY HH24:MI:SS");
            return text ? resultText(ctx, *text) : invalidFormat(ctx);
        }
        if (argc == 1) return resultText(ctx, rawText(argv[0]));
    }
    if (argc == 1) return resultText(ctx, textOf(argv[0]));
    const auto value = numberOf(argv[0]);
    if (!value) return invalidNumber(ctx);
    const auto text = formatOracleNumber(*value, textOf(argv[1]));
    return text ? resultText(ctx, *text) : invalidFormat(ctx);
}

void toNumber(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const auto value = numberOf(argv[0]);
    if (!value) return invalidNumber(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    resultNumber(ctx, *value);
}

void trimWith(sqlite3_context* ctx, int argc, Args argv, TrimSide side) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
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
    if (length) count = static_cast<long long>(std::trunc(*length));
    const auto part =
        oracleSubstr(textOf(argv[0]), static_cast<long long>(std::trunc(*position)), count);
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
    if (isNull(argv[1])) return resultText(ctx, text);
    const std::string from = textOf(argv[1]);
    const std::string to = argc > 2 && !isNull(argv[2]) ? textOf(argv[2]) : std::string();
    std::string out;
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
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::optional<char32_t> escape;
    if (argc > 2) {
        const std::u32string e = decodeUtf8(textOf(argv[2]));
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ORA-01425: caractere de escape inválido", -1);
        escape = e.front();
    }
    sqlite3_result_int(ctx, oracleLike(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

using Function = void (*)(sqlite3_context*, int, Args);

struct FunctionEntry {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    Function function;
    bool deterministic = true;
};

const FunctionEntry kFunctions[] = {
    {"ora_sysdate", 0, 0, sysdate, false},
    {"ora_date_add", 2, 2, dateAdd},
    {"ora_date_diff", 2, 2, dateDiff},
    {"ora_trunc", 1, 2, trunc},
    {"ora_to_date", 1, 2, toDate},
    {"ora_to_char", 1, 2, toChar},
    {"ora_to_number", 1, 2, toNumber},
    {"ora_trim", 1, 1, trim},
    {"ora_ltrim", 1, 2, ltrim},
    {"ora_rtrim", 1, 2, rtrim},
    {"ora_substr", 2, 3, substr},
    {"ora_upper", 1, 1, upper},
    {"ora_lower", 1, 1, lower},
    {"ora_instr", 2, 4, instr},
    {"ora_replace", 2, 3, replace},
    {"ora_concat", -1, -1, concat},
    {"like", 2, 3, like},
};

}  // namespace

void registerOracleFunctions(sqlite3* db) {
    for (const FunctionEntry& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        for (int n = f.minArgs; n <= f.maxArgs || (f.maxArgs < 0 && n == f.minArgs); ++n) {
            if (sqlite3_create_function_v2(db, f.name, n, flags, nullptr, f.function, nullptr,
                                           nullptr, nullptr) != SQLITE_OK)
                throw DatabaseError(std::string("Falha ao registrar a função ") + f.name + ": " +
                                    sqlite3_errmsg(db));
        }
    }
}

}  // namespace korva::db::dialect
