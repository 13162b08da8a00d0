// The lookup dialog over 100,000 rows (the customer list of a large distributor): opening it
// until its first rows are painted, and a search that finds 1% of the rows, on the offscreen
// platform over the embedded database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "db/connection.h"
#include "db/installation_settings.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "erp/engine/server_connection.h"
#include "framework/lookup/pesquisa_global.h"

namespace {

using namespace korva;

// Rows get codes 1 to kRows; the i % 100 == 0 rule in nameOf makes 1,000 of them ZETA customers,
// about 1%.
constexpr int kRows = 100000;
// One row in a hundred is a "ZETA" customer.
constexpr const char* kLookupSql =
    "SELECT C.CODIGO_CLIENTE \"Código\", C.NOME \"Descrição\", C.CIDADE \"Cidade\" "
    "FROM korva_fis.bench_cliente C ORDER BY C.NOME";

// Adding 100000 and dropping the first digit zero-pads to five digits: i = 42 gives Cliente Varejo
// 00042 Ltda, i = 100 gives ZETA Distribuidora 00100 Ltda, and i = 100000 gives 00000.
std::string nameOf(int i) {
    const std::string number = std::to_string(100000 + i).substr(1);
    return (i % 100 == 0 ? "ZETA Distribuidora " : "Cliente Varejo ") + number + " Ltda";
}

class Setup {
  public:
    // Built on first use and shared by both benchmarks; the destructor drops the connection before
    // deleting the temporary folder.
    static Setup& get() {
        static Setup setup;
        return setup;
    }
    db::Connection& connection() { return *connection_; }

    ~Setup() {
        connection_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

  private:
    Setup() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-bench-pesquisa-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        // The installation setting is pointed into this folder, overwriting any value, before the
        // demo database is created or any connection opens.
        folder_ = pattern;
        ::setenv("KORVA_INSTALL_SETTINGS", (folder_ / "instalacao.conf").c_str(), 1);
        erp::DemoOptions options;
        options.erpSchema = false;
        const auto demo = erp::createDemoDatabase((folder_ / "bench.db").string(), options);
        createTable(demo.path);

        std::string password;
        std::ifstream users(demo.usersFile);
        // The last ADMIN= line wins; with none the password stays empty.
        for (std::string line; std::getline(users, line);) {
            if (line.starts_with("ADMIN=")) password = line.substr(6);
        }
        erp::registerEmbeddedDriver();
        connection_ = std::make_unique<db::Connection>();
        connection_->SetDriverName(erp::kEmbeddedDriverName);
        connection_->SetDatabase(demo.path);
        connection_->SetUserName("ADMIN");
        connection_->SetPassword(password);
        connection_->AfterConnect = [](db::Connection& c) {
            c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
        };
        connection_->Open();
    }

    // Creates the table through the owner's maintenance session in one transaction, so the 100,000
    // inserts commit once; the city alternates with the parity of the code.
    static void createTable(const std::string& path) {
        auto owner = erp::ServerConnection::openForMaintenance(path, false);
        erp::InternalScope scope(owner->session());
        owner->internalExecute("BEGIN");
        owner->internalExecute(
            "CREATE TABLE \"KORVA_FIS.BENCH_CLIENTE\" (CODIGO_CLIENTE NUMBER(10) NOT NULL "
            "PRIMARY KEY, NOME VARCHAR2(60), CIDADE VARCHAR2(40))");
        for (int i = 1; i <= kRows; ++i) {
            owner->internalExecute(
                "INSERT INTO \"KORVA_FIS.BENCH_CLIENTE\" VALUES (?1, ?2, ?3)",
                {db::Value(i), db::Value(nameOf(i)), db::Value(i % 2 ? "Goiânia" : "Anápolis")});
        }
        owner->internalExecute("COMMIT");
    }

    std::filesystem::path folder_;
    std::unique_ptr<db::Connection> connection_;
};

// Runs `inside` once the dialog is shown and painted, then cancels it.
void whenShown(framework::TF_PesquisaGlobalXE& dialog, std::function<void()> inside) {
    // The zero-delay timer fires only once an event loop is processing, which is inside Open;
    // processEvents first flushes pending show and paint events, then inside runs and Cancel ends
    // the dialog. inside is captured by value because the parameter dies when this function
    // returns.
    QTimer::singleShot(0, &dialog, [&dialog, inside] {
        QApplication::processEvents();
        inside();
        dialog.B_Cancela->click();
    });
}

// Manual time runs from just before Open to the callback after the first paint; closing the dialog
// is left out.
void BM_PesquisaAbre100000Linhas(benchmark::State& state) {
    framework::TF_PesquisaGlobalXE dialog(&Setup::get().connection());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        whenShown(dialog, [&] {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        dialog.Open(kLookupSql, 1, 2, 1, framework::pgWordSearch);
        // seconds is written by the callback; if it never ran, the iteration reports zero.
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PesquisaAbre100000Linhas)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PesquisaLocaliza1PorCento(benchmark::State& state) {
    framework::TF_PesquisaGlobalXE dialog(&Setup::get().connection());
    int found = 0;
    for (auto _ : state) {
        double seconds = 0;
        // Timing starts inside the callback after the word is typed, so opening the dialog is left
        // out; it covers the search and the repaint of the rows found.
        whenShown(dialog, [&] {
            dialog.Word_Search->setText(QStringLiteral("zeta"));
            const auto start = std::chrono::steady_clock::now();
            found = dialog.B_LocalizaClick();
            QApplication::processEvents();  // the rows found painted
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        dialog.Open(kLookupSql, 1, 2, 1, framework::pgWordSearch);
        state.SetIterationTime(seconds);
    }
    // Holds the value B_LocalizaClick returned in the last iteration.
    state.counters["rows_shown_first"] = found;
}
BENCHMARK(BM_PesquisaLocaliza1PorCento)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Sets the offscreen platform without overwriting one already in the environment, then creates the
// QApplication the dialogs need before any benchmark runs.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
