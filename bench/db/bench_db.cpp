// Opening the record query (one row of ~700 columns) and a 10,000-row list, on the scripted
// driver: this measures the data-access layer's own cost (fields, lookup, fetch), not an
// engine's.
#include <benchmark/benchmark.h>

#include <string>

#include "db/connection.h"
#include "db/query.h"
#include "fake_driver.h"

namespace {

using namespace korva::db;
using namespace korva::db::testing;

// Members initialize in declaration order, so the scripted driver is installed and its state held
// before the constructor body opens the connection under the name FAKE; results are added through
// state afterwards.
struct Setup {
    std::shared_ptr<FakeState> state = installFakeDriver();
    Connection connection;
    Setup() {
        connection.SetDriverName("FAKE");
        connection.Open();
    }
};

// Builds a single-row result whose column types cycle by i % 3; for 700 columns that gives 234
// NUMBER(1), 233 NUMBER(15,2) and 233 VARCHAR2(60) columns, each holding one fixed value.
FakeResult wideRow(int columns) {
    FakeResult r;
    std::vector<Value> row;
    for (int i = 0; i < columns; ++i) {
        const std::string name = "COLUNA_DO_REGISTRO_" + std::to_string(i);
        switch (i % 3) {
            case 0:
                // Each branch pushes the column and its value together, so column i and value i
                // stay at the same index.
                r.columns.push_back(column(name, "NUMBER(1)")), row.emplace_back(1);
                break;
            case 1:
                r.columns.push_back(column(name, "NUMBER(15,2)")), row.emplace_back(12.5);
                break;
            default:
                r.columns.push_back(column(name, "VARCHAR2(60)"));
                row.emplace_back("descricao de um codigo");
        }
    }
    r.rows.push_back(std::move(row));
    return r;
}

void BM_OpenOneRowOf700Columns(benchmark::State& bm) {
    Setup s;
    // The registered text appears in the SQL set below.
    s.state->addResult("FROM korva_ven.parametros", wideRow(700));
    Query q(&s.connection);
    q.SetSQLText("SELECT * FROM korva_ven.parametros P WHERE P.CODIGO_EMPRESA = :E");
    // Open, the lookup of the last column (index 699, a NUMBER(1) column read as text) and Close
    // are all timed on each iteration.
    for (auto _ : bm) {
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("COLUNA_DO_REGISTRO_699").AsString());
        q.Close();
    }
}
BENCHMARK(BM_OpenOneRowOf700Columns)->Unit(benchmark::kMicrosecond);

void BM_FieldByNameOn700Columns(benchmark::State& bm) {
    Setup s;
    s.state->addResult("FROM korva_ven.parametros", wideRow(700));
    Query q(&s.connection);
    q.SetSQLText("SELECT * FROM korva_ven.parametros");
    // Opened once, outside the loop, so only FieldByName is timed; the names hit positions 0, 350
    // and 699 in mixed letter case.
    q.Open();
    int i = 0;
    const std::string names[] = {"coluna_do_registro_0", "COLUNA_DO_REGISTRO_350",
                                 "Coluna_Do_Registro_699"};
    for (auto _ : bm) benchmark::DoNotOptimize(&q.FieldByName(names[i++ % 3]));
}
BENCHMARK(BM_FieldByNameOn700Columns);

void BM_Load10000RowList(benchmark::State& bm) {
    Setup s;
    FakeResult r;
    r.columns = {column("CODIGO_EMPRESA", "NUMBER(10)"), column("RAZAO_SOCIAL", "VARCHAR2(60)"),
                 column("VALOR", "NUMBER(15,2)"), column("ATIVO", "NUMBER(1)"),
                 column("DATA", "DATE")};
    // Built before the loop so only Open, fetch and Close are timed; for i = 10 the row holds 10,
    // its name text, 15.0, 1 and day part 11.
    for (int i = 0; i < 10000; ++i) {
        r.rows.push_back({Value(i), Value("Empresa numero " + std::to_string(i)), Value(i * 1.5),
                          Value(1), Value(DateTime::fromParts(2024, 1, 1 + i % 28))});
    }
    s.state->addResult("FROM korva_fis.empresa", std::move(r));
    Query q(&s.connection);
    q.SetSQLText("SELECT * FROM korva_fis.empresa");
    for (auto _ : bm) {
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
}
BENCHMARK(BM_Load10000RowList)->Unit(benchmark::kMillisecond);

}  // namespace
