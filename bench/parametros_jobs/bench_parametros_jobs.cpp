// A save of a company's parameters through the detail form's save with every scheduled
// routine switched on: the record's whole validation (every rule block) runs and passes, and
// all seven jobs are created.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/field.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "framework/forms/detail_grid.h"
#include "parametros/parametros_venda.h"
#include "registro_jobs.h"

namespace {

using namespace korva;

// A demo database made fresh in a unique temporary folder, with an open connection as ADMIN whose
// every connect takes the user role and company 1; the destructor deletes the folder again.
struct Database {
    std::filesystem::path folder;
    std::unique_ptr<db::Connection> connection;

    Database() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-bench-jobs-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable
        // string; if it fails, the constructor throws before anything else is set up.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        folder = pattern;
        ::setenv("KORVA_INSTALL_SETTINGS", (folder / "instalacao.conf").c_str(), 1);
        erp::registerEmbeddedDriver();
        const auto demo = erp::createDemoDatabase((folder / "demo.db").string());
        std::map<std::string, std::string> passwords;
        std::ifstream users(demo.usersFile);
        // The users file holds name=password lines, split at the first '='. Lines without '=' are
        // skipped. If no ADMIN line exists, passwords.at throws std::out_of_range.
        for (std::string line; std::getline(users, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) passwords[line.substr(0, eq)] = line.substr(eq + 1);
        }
        connection = std::make_unique<db::Connection>();
        connection->SetDriverName(erp::kEmbeddedDriverName);
        connection->SetDatabase(demo.path);
        connection->SetUserName("ADMIN");
        connection->SetPassword(passwords.at("ADMIN"));
        // Runs after the connection opens. readRolePassword().value() throws if the settings hold
        // no role password. Fixing company 1 here makes every statement of the save see that
        // company.
        connection->AfterConnect = [](db::Connection& c) {
            c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
            c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        };
        connection->Open();
    }

    // The connection is released before the folder is removed, so the database file is closed
    // first. The error_code overload of remove_all keeps the destructor from throwing.
    ~Database() {
        connection.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Only the second Grava is timed. The untimed part reopens the record, saves it with every routine
// off, then switches them all on, so each timed save takes the record from off to on. The count of
// seven jobs is checked once, after the last iteration.
void BM_SaveCreatingAllSevenJobs(benchmark::State& state) {
    Database database;
    parametros::TF_ParametrosVenda lista(database.connection.get());
    // The form is never shown; it works only through MainTable, which points at the list's query.
    framework::TCF_DetailGridXE tela;
    tela.MainTable = &lista.MainTable;
    for (auto _ : state) {
        state.PauseTiming();
        bench::PreparaRegistroComJobs(lista.MainTable, false);
        tela.Grava();
        bench::PreparaRegistroComJobs(lista.MainTable, true);
        state.ResumeTiming();
        tela.Grava();
    }
    db::Query jobs(database.connection.get());
    jobs.SetSQLText("SELECT COUNT(*) FROM DBA_JOBS");
    jobs.Open();
    if (jobs.FieldAt(0).AsInteger() != 7) state.SkipWithError("a gravação não criou os sete jobs");
}
BENCHMARK(BM_SaveCreatingAllSevenJobs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An argument the library does not know ends the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
