// Oracle's arithmetic operators and numeric built-ins. The translator turns "+ - * /" into
// these calls because SQLite's operators neither divide integers exactly nor know dates:
// a value's kind is decided here, from the value itself (a text in the storage form of a
// date is a DATE, any other text converts to NUMBER or fails with ORA-01722).

#include <cmath>

#include "db/dialect/oracle_decimal.h"
#include "db/dialect/oracle_function_groups.h"
#include "db/dialect/oracle_number_format.h"
#include "db/dialect/oracle_values.h"

namespace korva::db::dialect {

namespace {

using namespace values;

enum class Kind { Number, Date };

struct Operand {
    Kind kind = Kind::Number;
    double number = 0;
    DateTime date;
};

// False after reporting the error.
bool operandOf(sqlite3_context* ctx, sqlite3_value* v, Operand& out) {
    // A value in date storage form is taken as a DATE before any number conversion; anything else
    // must convert to a number or invalidNumber reports the failure.
    if (const auto date = storedDateOf(v)) {
        out.kind = Kind::Date;
        out.date = *date;
        return true;
    }
    const auto number = numberOf(v);
    if (!number) {
        invalidNumber(ctx);
        return false;
    }
    out.kind = Kind::Number;
    out.number = *number;
    return true;
}

// Only values stored as SQLite INTEGER take the fast paths; integer-valued reals and texts go
// through Operand.
bool bothIntegers(Args argv) {
    return sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
           sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
}

void add(sqlite3_context* ctx, int argc, Args argv) {
    // Any null argument gives null before types are checked. If int64 addition overflows, as with
    // INT64_MAX + 1, the code falls through to the decimal path.
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (bothIntegers(argv)) {
        sqlite3_int64 r;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    Operand a, b;
    if (!operandOf(ctx, argv[0], a) || !operandOf(ctx, argv[1], b)) return;
    if (a.kind == Kind::Date && b.kind == Kind::Date)
        return error(ctx, "ORA-00975: data + data não é permitido");
    // A number added to a date shifts its serial in days, from either side: date + 0.5 is twelve
    // hours later.
    if (a.kind == Kind::Date) return resultDate(ctx, DateTime{a.date.serial + b.number});
    if (b.kind == Kind::Date) return resultDate(ctx, DateTime{b.date.serial + a.number});
    resultNumber(ctx, addDecimal(a.number, b.number));
}

void subtract(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (bothIntegers(argv)) {
        sqlite3_int64 r;
        if (!__builtin_sub_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    Operand a, b;
    if (!operandOf(ctx, argv[0], a) || !operandOf(ctx, argv[1], b)) return;
    // Rounded on 86400 steps, so a difference of 36 hours gives 1.5.
    if (a.kind == Kind::Date && b.kind == Kind::Date) {
        // Days between, to the second.
        return resultNumber(ctx, std::round((a.date.serial - b.date.serial) * 86400.0) / 86400.0);
    }
    if (a.kind == Kind::Date) return resultDate(ctx, DateTime{a.date.serial - b.number});
    // A date may only be subtracted from a date.
    if (b.kind == Kind::Date) return inconsistentTypes(ctx, "NUMBER", "DATE");
    resultNumber(ctx, addDecimal(a.number, -b.number));
}

// Both operands as numbers; a date is refused.
bool numbers(sqlite3_context* ctx, Args argv, double& a, double& b) {
    // Used by multiply and divide, which refuse a date on either side.
    Operand x, y;
    if (!operandOf(ctx, argv[0], x) || !operandOf(ctx, argv[1], y)) return false;
    if (x.kind == Kind::Date || y.kind == Kind::Date) {
        inconsistentTypes(ctx, "NUMBER", "DATE");
        return false;
    }
    a = x.number;
    b = y.number;
    return true;
}

void multiply(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (bothIntegers(argv)) {
        // An overflowing int64 product falls back to multiplyDecimal.
        sqlite3_int64 r;
        if (!__builtin_mul_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    double a, b;
    if (numbers(ctx, argv, a, b)) resultNumber(ctx, multiplyDecimal(a, b));
}

// There is no integer fast path, so 7 / 2 gives 3.5. Both operands are converted before the zero
// check, so a non-numeric text reports its conversion error first.
void divide(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    double a, b;
    if (!numbers(ctx, argv, a, b)) return;
    if (b == 0) return error(ctx, "ORA-01476: o divisor é igual a zero");
    resultNumber(ctx, a / b);
}

void negate(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // INT64_MIN is excluded because its negation does not fit in int64; it takes the double path.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) != INT64_MIN)
        return sqlite3_result_int64(ctx, -sqlite3_value_int64(argv[0]));
    Operand a;
    if (!operandOf(ctx, argv[0], a)) return;
    if (a.kind == Kind::Date) return inconsistentTypes(ctx, "NUMBER", "DATE");
    resultNumber(ctx, -a.number);
}

// A number argument of a function; false after reporting the error.
bool numberArgument(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    // Unlike operandOf, a date argument is refused here rather than accepted.
    if (storedDateOf(v)) {
        inconsistentTypes(ctx, "NUMBER", "DATE");
        return false;
    }
    const auto n = numberOf(v);
    if (!n) {
        invalidNumber(ctx);
        return false;
    }
    out = *n;
    return true;
}

// ROUND and TRUNC of a number; a date goes to the date functions.
void roundOrTrunc(sqlite3_context* ctx, int argc, Args argv, bool round) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Dates, whether stored or recognised by dateOf, go with all their arguments to the date
    // versions.
    if (storedDateOf(argv[0]) || dateOf(argv[0]))
        return round ? oracleDateRound(ctx, argc, argv) : oracleDateTrunc(ctx, argc, argv);
    double value, places = 0;
    if (!numberArgument(ctx, argv[0], value)) return;
    if (argc > 1 && !numberArgument(ctx, argv[1], places)) return;
    // The places argument is truncated toward zero and defaults to 0: ROUND(x, 1.9) uses 1 and
    // ROUND(x, -1.5) uses -1.
    const int p = static_cast<int>(std::trunc(places));
    resultNumber(ctx, round ? roundDecimal(value, p) : truncDecimal(value, p));
}
void roundFunction(sqlite3_context* ctx, int argc, Args argv) {
    roundOrTrunc(ctx, argc, argv, true);
}
void truncFunction(sqlite3_context* ctx, int argc, Args argv) {
    roundOrTrunc(ctx, argc, argv, false);
}

// MOD(m, 0) is m; the result has the sign of m.
void mod(sqlite3_context* ctx, int argc, Args argv) {
    // Computes m - n * trunc(m / n): MOD(-7, 3) gives -1 and MOD(7, -3) gives 1. The quotient goes
    // through normalizeNumber before trunc.
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    double m, n;
    if (!numberArgument(ctx, argv[0], m) || !numberArgument(ctx, argv[1], n)) return;
    if (n == 0) return resultNumber(ctx, m);
    resultNumber(ctx, addDecimal(m, -multiplyDecimal(n, std::trunc(normalizeNumber(m / n)))));
}

void toNumber(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // One argument converts like any number argument, refusing dates. Two arguments parse the text
    // against the model, with ORA-01481 for a bad model and invalidNumber for a mismatch.
    if (argc == 1) {
        double value;
        if (!numberArgument(ctx, argv[0], value)) return;
        return resultNumber(ctx, value);
    }
    const NumberParse parsed = parseOracleNumber(textOf(argv[0]), textOf(argv[1]));
    if (parsed.invalidFormat) return error(ctx, "ORA-01481: modelo de formato de número inválido");
    if (!parsed.value) return invalidNumber(ctx);
    resultNumber(ctx, *parsed.value);
}

// The result of SUM and AVG held to the digits of NUMBER, as every other result.
void number(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // INTEGER values are returned unchanged; any other value, a numeric text included, is
    // converted and written through resultNumber, and a date text is refused.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_value(ctx, argv[0]);
    double value;
    if (numberArgument(ctx, argv[0], value)) resultNumber(ctx, value);
}

void sign(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double value;
    // Subtracting the two comparisons yields -1, 0 or 1.
    if (numberArgument(ctx, argv[0], value)) resultNumber(ctx, (value > 0) - (value < 0));
}

void floorOrCeil(sqlite3_context* ctx, Args argv, bool up) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double value;
    if (numberArgument(ctx, argv[0], value)) {
        // Normalized before floor or ceil, the same step mod takes before trunc.
        value = normalizeNumber(value);
        resultNumber(ctx, up ? std::ceil(value) : std::floor(value));
    }
}
void floorFunction(sqlite3_context* ctx, int, Args argv) {
    floorOrCeil(ctx, argv, false);
}
void ceilFunction(sqlite3_context* ctx, int, Args argv) {
    floorOrCeil(ctx, argv, true);
}

void power(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    double a, b;
    // std::pow's result goes straight to resultNumber, without the decimal helpers.
    if (numberArgument(ctx, argv[0], a) && numberArgument(ctx, argv[1], b))
        resultNumber(ctx, std::pow(a, b));
}

void absFunction(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double value;
    if (numberArgument(ctx, argv[0], value)) resultNumber(ctx, std::fabs(value));
}

// Each entry gives the SQL name, the fewest and the most arguments it takes, and the function;
// ora_round, ora_trunc and ora_to_number alone accept one or two.
const FunctionEntry kNumberFunctions[] = {
    {"ora_add", 2, 2, add},
    {"ora_sub", 2, 2, subtract},
    {"ora_mul", 2, 2, multiply},
    {"ora_div", 2, 2, divide},
    {"ora_neg", 1, 1, negate},
    {"ora_round", 1, 2, roundFunction},
    {"ora_trunc", 1, 2, truncFunction},
    {"ora_mod", 2, 2, mod},
    {"ora_to_number", 1, 2, toNumber},
    {"ora_number", 1, 1, number},
    {"ora_sign", 1, 1, sign},
    {"ora_floor", 1, 1, floorFunction},
    {"ora_ceil", 1, 1, ceilFunction},
    {"ora_power", 2, 2, power},
    {"ora_abs", 1, 1, absFunction},
};

}  // namespace

void registerOracleNumberFunctions(sqlite3* db) {
    registerFunctions(db, kNumberFunctions);
}

}  // namespace korva::db::dialect
