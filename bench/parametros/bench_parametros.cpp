// Opening the parameters list with 1,000 companies beside the raw SQL of the same rows' own
// columns, the memory its rows hold, and saving one record, on a demo database.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "parametros/registro/main_table.h"

namespace {

using namespace korva;

// The setup adds kCompanies - 3 = 997 companies, codes 1001 to 1997.
constexpr int kCompanies = 1000;

// Owns a temporary folder and a connection to a demo database; construction grants ADMIN the extra
// companies, opens the connection and copies the parameters record, and destruction closes the
// connection before deleting the folder.
struct Database {
    std::filesystem::path folder;
    std::unique_ptr<db::Connection> connection;

    Database() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        folder = pattern;
        ::setenv("KORVA_INSTALL_SETTINGS", (folder / "instalacao.conf").c_str(), 1);
        erp::registerEmbeddedDriver();
        erp::DemoOptions options;
        // Only the user named ADMIN gets the 997 extra codes; they are granted here, before the
        // companies exist in the table.
        for (auto& user : options.users) {
            if (user.name != "ADMIN") continue;
            for (int i = 0; i < kCompanies - 3; ++i) user.companies.push_back(1001 + i);
        }
        const auto demo = erp::createDemoDatabase((folder / "demo.db").string(), options);

        std::map<std::string, std::string> passwords;
        std::ifstream users(demo.usersFile);
        // Each line splits at its first '='; lines without one are skipped, a repeated name keeps
        // its last value, and at() below throws std::out_of_range if ADMIN is missing.
        for (std::string line; std::getline(users, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) passwords[line.substr(0, eq)] = line.substr(eq + 1);
        }
        connection = std::make_unique<db::Connection>();
        connection->SetDriverName(erp::kEmbeddedDriverName);
        connection->SetDatabase(demo.path);
        connection->SetUserName("ADMIN");
        connection->SetPassword(passwords.at("ADMIN"));
        connection->AfterConnect = [](db::Connection& c) {
            c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
            // Every connect also selects company 1, passed as the number 1.0.
            c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                      {{"empresa", db::Value(1.0)}});
        };
        connection->Open();
        // Runs after Open because it works through the same connection.
        addCompanies();
    }

    ~Database() {
        connection.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Companies 1001.. (permitted to ADMIN) with a parameters record copied from company 1.
    void addCompanies() {
        // All 997 company rows go in under one transaction.
        connection->StartTransaction();
        for (int i = 0; i < kCompanies - 3; ++i) {
            const db::Value code(1001 + i);
            connection->ExecSQL(
                "INSERT INTO korva_fis.empresa (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, :N)",
                {{"C", code}, {"N", db::Value("Empresa " + std::to_string(1001 + i))}});
        }
        connection->Commit();
        // The copy takes every own column of company 1; the key is replaced.
        db::Query source(connection.get());
        source.SetSQLText("SELECT * FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1");
        source.Open();
        std::string columns, values;
        // Builds matching lists from company 1's fields: with fields CODIGO_EMPRESA and X, columns
        // become CODIGO_EMPRESA, X and values E.CODIGO_EMPRESA, P.X.
        for (const auto* field : source.Fields()) {
            if (!columns.empty()) {
                columns += ", ";
                values += ", ";
            }
            columns += field->FieldName();
            values += field->FieldName() == "CODIGO_EMPRESA" ? "E.CODIGO_EMPRESA"
                                                             : "P." + field->FieldName();
        }
        // Joins company 1's row with every company whose code is above 1000, inserting one copy
        // per such company under that company's key.
        connection->ExecSQL("INSERT INTO korva_ven.parametros (" + columns + ") SELECT " + values +
                            " FROM korva_ven.parametros P, korva_fis.empresa E WHERE "
                            "P.CODIGO_EMPRESA = 1 AND E.CODIGO_EMPRESA > 1000");
        connection->ExecSQL(
            "UPDATE korva_ven.parametros SET MULTICTE_CONTA_CONTABIL = NULL WHERE "
            "CODIGO_EMPRESA > 1000");
        connection->Commit();
    }
};

Database& database() {
    static Database db;
    return db;
}

// Close then Open on each iteration so the whole load is timed; the counters read the last load.
void BM_OpenList(benchmark::State& state) {
    auto& db = database();
    db::Query mainTable(db.connection.get());
    parametros::wireMainTable(mainTable, {});
    for (auto _ : state) {
        mainTable.Close();
        mainTable.Open();
        benchmark::DoNotOptimize(mainTable.RecordCount());
    }
    state.counters["rows"] = mainTable.RecordCount();
    state.counters["row_bytes"] = static_cast<double>(mainTable.RowBytes());
    // max(1, ...) keeps the division defined on an empty list; 1,000 rows holding 2,000,000 bytes
    // report 2,000 bytes per row.
    state.counters["bytes_per_row"] =
        static_cast<double>(mainTable.RowBytes()) / std::max(1, mainTable.RecordCount());
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond);

// The same rows' own columns straight from the table, through the driver alone: what the
// list cannot be faster than.
void BM_RawSqlOwnColumns(benchmark::State& state) {
    auto& db = database();
    // Prepared once at driver level; each iteration resets it and reads every value of every row,
    // building no fields.
    auto statement = db.connection->driverConnection().prepare(
        "SELECT P.* FROM korva_ven.parametros P WHERE P.CODIGO_EMPRESA IN "
        "(SELECT X.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS X) ORDER BY P.CODIGO_EMPRESA");
    // Declared outside the loop so the count of the final iteration reaches the counter.
    int rows = 0;
    for (auto _ : state) {
        statement->reset();
        rows = 0;
        while (statement->step()) {
            for (int i = 0; i < statement->columnCount(); ++i) {
                benchmark::DoNotOptimize(statement->value(i));
            }
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RawSqlOwnColumns)->Unit(benchmark::kMillisecond);

// Reading one company's descriptions, as the detail screen or a rule does on first use.
void BM_DescriptionsOfOneRow(benchmark::State& state) {
    auto& db = database();
    db::Query mainTable(db.connection.get());
    parametros::wireMainTable(mainTable, {});
    mainTable.Open();
    for (auto _ : state) {
        mainTable.Edit();  // reads the row's descriptions when stale
        benchmark::DoNotOptimize(mainTable.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString());
        mainTable.Cancel();
        // Close and Open run untimed so every timed Edit starts from a freshly opened list.
        state.PauseTiming();
        mainTable.Close();
        mainTable.Open();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DescriptionsOfOneRow)->Unit(benchmark::kMillisecond);

void BM_SaveRecord(benchmark::State& state) {
    auto& db = database();
    db::Query mainTable(db.connection.get());
    parametros::wireMainTable(mainTable, {});
    mainTable.Open();
    mainTable.Locate("CODIGO_EMPRESA", db::Value(1));
    int days = 0;
    for (auto _ : state) {
        db.connection->StartTransaction();
        mainTable.Edit();
        // ++days % 30 gives 1, 2, ..., 29, 0, 1, so each save writes a value different from the
        // one before.
        mainTable.FieldByName("DIAS_DATA_ROMANEIO").SetAsInteger(++days % 30);
        mainTable.Post();  // after post: DANFE block, apply
        mainTable.ApplyUpdates();
        // Updates are applied inside the transaction; CommitUpdates runs only after the database
        // commit.
        db.connection->Commit();
        mainTable.CommitUpdates();
    }
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main; no QApplication is created in this program.
BENCHMARK_MAIN();
