// LISTAGG(value, separator) WITHIN GROUP (ORDER BY key [DESC]) as the aggregate
// ora_listagg(value, separator[, descending, key]): nulls are left out, keys sort with nulls
// last ascending and first descending, as Oracle orders them.

#include <algorithm>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "db/dialect/oracle_function_groups.h"
#include "db/driver.h"

namespace korva::db::dialect {

namespace {

using namespace values;

using Key = std::variant<std::monostate, double, std::string>;

// One non-null value of the group with the ORDER BY key it came with; a monostate key means a null
// key or no key argument.
struct Item {
    Key key;
    std::string text;
};

// Lives in SQLite's aggregate context, which SQLite zero-fills on first use, so items starts null
// and separatorSet false; no constructor runs there, hence the heap-allocated vector and string.
struct ListState {
    std::vector<Item>* items;
    bool descending;
    bool separatorSet;
    std::string* separator;
};

// Integers and floats both become doubles so they compare as numbers; any other non-null type is
// taken as text.
Key keyOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_NULL:
            return std::monostate{};
        default:
            return rawText(v);
    }
}

// Numbers before texts; nulls handled by the caller.
bool keyLess(const Key& a, const Key& b) {
    if (a.index() != b.index()) return a.index() < b.index();
    if (const auto* x = std::get_if<double>(&a)) return *x < std::get<double>(b);
    if (const auto* x = std::get_if<std::string>(&a)) return *x < std::get<std::string>(b);
    return false;
}

// Separator and direction are read from the first row only; a null separator becomes empty. Rows
// whose value is null add nothing.
void listStep(sqlite3_context* ctx, int argc, Args argv) {
    auto* state = static_cast<ListState*>(sqlite3_aggregate_context(ctx, sizeof(ListState)));
    if (!state) return sqlite3_result_error_nomem(ctx);
    if (!state->items) {
        state->items = new std::vector<Item>();
        state->separator = new std::string();
    }
    if (!state->separatorSet) {
        *state->separator = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : std::string();
        state->descending = argc > 2 && sqlite3_value_int(argv[2]) != 0;
        state->separatorSet = true;
    }
    if (isNull(argv[0])) return;
    state->items->push_back({argc > 3 ? keyOf(argv[3]) : Key{}, textOf(argv[0])});
}

void listFinal(sqlite3_context* ctx) {
    auto* state = static_cast<ListState*>(sqlite3_aggregate_context(ctx, 0));
    // No row reached listStep, so no context was allocated and the result is null. A group whose
    // values were all null still has items and yields an empty text.
    if (!state || !state->items) return sqlite3_result_null(ctx);
    auto& items = *state->items;
    const bool descending = state->descending;
    // stable_sort keeps rows with equal keys, and all rows when no key argument was given, in
    // arrival order. Example: ascending keys 2, null, 1 give 1, 2, null; descending gives null, 2,
    // 1.
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        const bool aNull = a.key.index() == 0, bNull = b.key.index() == 0;
        if (aNull || bNull) return descending ? (aNull && !bNull) : (!aNull && bNull);
        return descending ? keyLess(b.key, a.key) : keyLess(a.key, b.key);
    });
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) out += *state->separator;
        out += items[k].text;
    }
    delete state->items;
    delete state->separator;
    state->items = nullptr;
    // The limit counts bytes of the joined text.
    if (out.size() > 4000)
        return error(ctx, "ORA-01489: o resultado da concatenação de strings é longo demais");
    resultText(ctx, out);
}

}  // namespace

// Registers the function for one, two and four arguments; three is skipped, so a descending flag
// always comes with its key. A failure throws DatabaseError with SQLite's message.
void registerOracleAggregates(sqlite3* db) {
    for (int n = 1; n <= 4; ++n) {
        if (n == 3) continue;
        if (sqlite3_create_function_v2(db, "ora_listagg", n, SQLITE_UTF8, nullptr, nullptr,
                                       listStep, listFinal, nullptr) != SQLITE_OK)
            throw DatabaseError(std::string("Falha ao registrar a função ora_listagg: ") +
                                sqlite3_errmsg(db));
    }
}

}  // namespace korva::db::dialect
