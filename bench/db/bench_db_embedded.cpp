// The same measures on the embedded ERP database: opening a one-row query of 700 columns and
// loading a 10,000-row list, through the data-access layer and the embedded driver (the
// translation is cached per text, SQLite prepares and steps, the layer builds fields and
// rows). The driver alone is measured too, so the layer's share can be told apart.
//
// Set-up, once per program: a demo database without the ERP's schema in a temporary folder
// (with its own installation setting), and two tables created through the database owner's
// maintenance session, as sessions get no DDL.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "db/connection.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "erp/engine/server_connection.h"

namespace {

using namespace korva;

constexpr int kWideColumns = 700;
constexpr int kListRows = 10000;
constexpr const char* kWideTable = "KORVA_VEN.BENCH_REGISTRO_LARGO";
constexpr const char* kListTable = "KORVA_FIS.BENCH_EMPRESA";

std::string wideColumnName(int i) {
    return "COLUNA_DO_REGISTRO_" + std::to_string(i);
}

// Same mix as the scripted benchmark: flags, amounts and texts in turn.
const char* wideColumnType(int i) {
    switch (i % 3) {
        case 0:
            return "NUMBER(1)";
        case 1:
            return "NUMBER(15,2)";
        default:
            return "VARCHAR2(60)";
    }
}

void createTables(const std::string& path) {
    auto owner = erp::ServerConnection::openForMaintenance(path, false);
    erp::InternalScope scope(owner->session());
    owner->internalExecute("BEGIN");

    std::string ddl = std::string("CREATE TABLE \"") + kWideTable +
                      "\" (CODIGO_EMPRESA NUMBER(10) NOT NULL PRIMARY KEY";
    std::string columns = "CODIGO_EMPRESA";
    std::string values = "1";
    for (int i = 0; i < kWideColumns - 1; ++i) {
        ddl += ", " + wideColumnName(i) + " " + wideColumnType(i);
        columns += ", " + wideColumnName(i);
        switch (i % 3) {
            case 0:
                values += ", 1";
                break;
            case 1:
                values += ", 12.5";
                break;
            default:
                values += ", 'descricao de um codigo'";
        }
    }
    owner->internalExecute(ddl + ")");
    owner->internalExecute(std::string("INSERT INTO \"") + kWideTable + "\" (" + columns +
                           ") VALUES (" + values + ")");

    owner->internalExecute(std::string("CREATE TABLE \"") + kListTable +
                           "\" (CODIGO_EMPRESA NUMBER(10) NOT NULL PRIMARY KEY, "
                           "RAZAO_SOCIAL VARCHAR2(60), VALOR NUMBER(15,2), ATIVO NUMBER(1), "
                           "DATA DATE)");
    const std::string insert =
        std::string("INSERT INTO \"") + kListTable + "\" VALUES (?1, ?2, ?3, ?4, ?5)";
    for (int i = 0; i < kListRows; ++i) {
        owner->internalExecute(
            insert,
            {db::Value(i), db::Value("Empresa numero " + std::to_string(i)), db::Value(i * 1.5),
             db::Value(1), db::Value(db::DateTime::fromParts(2024, 1, 1 + i % 28))});
    }
    owner->internalExecute("COMMIT");
}

std::string adminPassword(const std::string& usersFile) {
    std::ifstream in(usersFile);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("ADMIN=")) return line.substr(6);
    }
    throw std::runtime_error("no ADMIN in " + usersFile);
}

class EmbeddedSetup {
  public:
    static EmbeddedSetup& get() {
        static EmbeddedSetup setup;
        return setup;
    }

    db::Connection& connection() { return *connection_; }
    const std::string& database() const { return database_; }
    const std::string& password() const { return password_; }

    ~EmbeddedSetup() {
        connection_.reset();
        if (hadSettings_) {
            ::setenv("KORVA_INSTALL_SETTINGS", previousSettings_.c_str(), 1);
        } else {
            ::unsetenv("KORVA_INSTALL_SETTINGS");
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

  private:
    EmbeddedSetup() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-benchdb-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        folder_ = pattern;
        if (const char* v = std::getenv("KORVA_INSTALL_SETTINGS")) {
            previousSettings_ = v;
            hadSettings_ = true;
        }
        ::setenv("KORVA_INSTALL_SETTINGS", (folder_ / "instalacao.conf").c_str(), 1);

        erp::DemoOptions options;
        options.erpSchema = false;
        const auto demo = erp::createDemoDatabase((folder_ / "bench.db").string(), options);
        database_ = demo.path;
        password_ = adminPassword(demo.usersFile);
        createTables(database_);

        erp::registerEmbeddedDriver();
        connection_ = std::make_unique<db::Connection>();
        connection_->SetDriverName(erp::kEmbeddedDriverName);
        connection_->SetDatabase(database_);
        connection_->SetUserName("ADMIN");
        connection_->SetPassword(password_);
        connection_->AfterConnect = [](db::Connection& c) {
            c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
        };
        connection_->Open();
    }

    std::filesystem::path folder_;
    std::string previousSettings_;
    bool hadSettings_ = false;
    std::string database_;
    std::string password_;
    std::unique_ptr<db::Connection> connection_;
};

const std::string kWideSql =
    "SELECT * FROM korva_ven.bench_registro_largo R WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA";
const std::string kListSql =
    "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, VALOR, ATIVO, DATA FROM korva_fis.bench_empresa "
    "ORDER BY CODIGO_EMPRESA";

// The same query object opened again: its statement stays prepared.
void BM_Embedded_ReopenOneRowOf700Columns(benchmark::State& bm) {
    auto& setup = EmbeddedSetup::get();
    db::Query q(&setup.connection());
    q.SetSQLText(kWideSql);
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    for (auto _ : bm) {
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("COLUNA_DO_REGISTRO_698").AsString());
        q.Close();
    }
    q.Open();
    if (q.FieldCount() != kWideColumns || q.RecordCount() != 1) {
        bm.SkipWithError("unexpected shape of the wide record");
    }
}
BENCHMARK(BM_Embedded_ReopenOneRowOf700Columns)->Unit(benchmark::kMicrosecond);

// A new query object each time, as a screen opening its record: the engine prepares the
// statement anew (the translation of the text is cached).
void BM_Embedded_OpenNewQueryOneRowOf700Columns(benchmark::State& bm) {
    auto& setup = EmbeddedSetup::get();
    for (auto _ : bm) {
        db::Query q(&setup.connection());
        q.SetSQLText(kWideSql);
        q.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("COLUNA_DO_REGISTRO_698").AsString());
    }
}
BENCHMARK(BM_Embedded_OpenNewQueryOneRowOf700Columns)->Unit(benchmark::kMicrosecond);

// The driver alone on the wide record: execute and read every value, nothing kept.
void BM_Embedded_DriverOnlyOneRowOf700Columns(benchmark::State& bm) {
    auto& setup = EmbeddedSetup::get();
    auto statement = setup.connection().driverConnection().prepare(kWideSql);
    for (auto _ : bm) {
        statement->reset();
        statement->bind("CODIGO_EMPRESA", db::Value(1));
        int rows = 0;
        while (statement->step()) {
            for (int i = 0; i < statement->columnCount(); ++i) {
                benchmark::DoNotOptimize(statement->value(i));
            }
            ++rows;
        }
        if (rows != 1) bm.SkipWithError("unexpected row count");
    }
}
BENCHMARK(BM_Embedded_DriverOnlyOneRowOf700Columns)->Unit(benchmark::kMicrosecond);

void BM_Embedded_Load10000RowList(benchmark::State& bm) {
    auto& setup = EmbeddedSetup::get();
    db::Query q(&setup.connection());
    q.SetSQLText(kListSql);
    for (auto _ : bm) {
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
    q.Open();
    if (q.RecordCount() != kListRows) bm.SkipWithError("unexpected row count");
    bm.SetItemsProcessed(bm.iterations() * kListRows);
}
BENCHMARK(BM_Embedded_Load10000RowList)->Unit(benchmark::kMillisecond);

// The driver alone on the same list: step and read every value, nothing kept.
void BM_Embedded_DriverOnly10000RowList(benchmark::State& bm) {
    auto& setup = EmbeddedSetup::get();
    auto statement = setup.connection().driverConnection().prepare(kListSql);
    for (auto _ : bm) {
        statement->reset();
        int rows = 0;
        while (statement->step()) {
            for (int i = 0; i < statement->columnCount(); ++i) {
                benchmark::DoNotOptimize(statement->value(i));
            }
            ++rows;
        }
        if (rows != kListRows) bm.SkipWithError("unexpected row count");
    }
    bm.SetItemsProcessed(bm.iterations() * kListRows);
}
BENCHMARK(BM_Embedded_DriverOnly10000RowList)->Unit(benchmark::kMillisecond);

}  // namespace
