// What Oracle's arithmetic costs on the embedded database: the ora_* operators (exact
// division, dates by value, decimal results) over 100,000 rows beside SQLite's own operators
// on the same rows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "db/dialect/oracle_functions.h"
#include "db/dialect/translation.h"

namespace {

using namespace korva::db;

// Holds an in-memory SQLite database with the dialect's functions registered and a table T of
// 100,000 rows from a recursive CTE: for I = 3001, N is 3001, V is 1110.37 and D is the base time
// plus 3001 % 3000 = 1 hour.
class Rows {
  public:
    Rows() {
        sqlite3_open(":memory:", &db_);
        // Registered before any statement, so translated SQL that calls these functions can be
        // prepared.
        dialect::registerOracleFunctions(db_);
        run("CREATE TABLE T (N INTEGER, V REAL, D TEXT)");
        run("WITH RECURSIVE R(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM R WHERE I < 100000) "
            "INSERT INTO T SELECT I, I * 0.37, datetime('2024-01-01', '+' || (I % 3000) || ' "
            "hours') FROM R");
    }
    ~Rows() { sqlite3_close(db_); }

    // Runs the SQLite text and returns the first column of its one row as text.
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::string out;
        // Only the first row is read: no row or a NULL first column both give an empty string.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        // Finalized on every call, so each call prepares anew and preparation is part of the timed
        // cost.
        sqlite3_finalize(statement);
        return out;
    }

  private:
    void run(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
};

Rows& rows() {
    // Built on first call and shared by every benchmark in the program.
    static Rows shared;
    return shared;
}

void runOracle(benchmark::State& bm, const char* oracleSql) {
    // Translated once before the loop, so timing covers only running the resulting SQLite text.
    const std::string sql = dialect::translate(oracleSql)->sql;
    for (auto _ : bm) benchmark::DoNotOptimize(rows().scalar(sql));
    // Items are the 100,000 rows of T per iteration, so the reported rate is rows per second.
    bm.SetItemsProcessed(bm.iterations() * 100000);
}

void runSqlite(benchmark::State& bm, const char* sql) {
    for (auto _ : bm) benchmark::DoNotOptimize(rows().scalar(sql));
    bm.SetItemsProcessed(bm.iterations() * 100000);
}

void BM_SqliteOperators(benchmark::State& bm) {
    // Written with 3.0 in SQLite's own arithmetic; the translated counterpart below divides by 3.
    runSqlite(bm, "SELECT sum(N * 2 + V / 3.0 - 1) FROM T");
}
BENCHMARK(BM_SqliteOperators)->Unit(benchmark::kMillisecond);

void BM_OracleOperators(benchmark::State& bm) {
    runOracle(bm, "select sum(n * 2 + v / 3 - 1) from t");
}
BENCHMARK(BM_OracleOperators)->Unit(benchmark::kMillisecond);

void BM_OracleIntegerOperators(benchmark::State& bm) {
    runOracle(bm, "select sum(n * 2 + n - 1) from t");
}
BENCHMARK(BM_OracleIntegerOperators)->Unit(benchmark::kMillisecond);

void BM_OracleDateArithmetic(benchmark::State& bm) {
    runOracle(bm, "select max(d + 1/24) from t");
}
BENCHMARK(BM_OracleDateArithmetic)->Unit(benchmark::kMillisecond);

void BM_OracleRoundMoney(benchmark::State& bm) {
    runOracle(bm, "select sum(round(v * 1.1, 2)) from t");
}
BENCHMARK(BM_OracleRoundMoney)->Unit(benchmark::kMillisecond);

}  // namespace
