// Showing the detail screen for an existing record: its creation (pages, patterns, steps)
// and the show sequence with the queries it opens, on the offscreen platform over a demo
// database.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/query.h"
#include "erp/engine/demo_database.h"
#include "framework/main_connection.h"
#include "module/global_library.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace {

using namespace korva;

struct Sessao {
    std::filesystem::path pasta;
    std::unique_ptr<module::TGlobal_Library> biblioteca;

    Sessao() {
        std::string modelo =
            (std::filesystem::temp_directory_path() / "korva-bench-detalhe-XXXXXX").string();
        if (::mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp");
        pasta = modelo;
        ::setenv("KORVA_INSTALL_SETTINGS", (pasta / "instalacao.conf").c_str(), 1);
        const auto demo = erp::createDemoDatabase((pasta / "demo.db").string());
        std::string senha;
        std::ifstream usuarios(demo.usersFile);
        for (std::string linha; std::getline(usuarios, linha);) {
            if (linha.rfind("ADMIN=", 0) == 0) senha = linha.substr(6);
        }
        biblioteca = std::make_unique<module::TGlobal_Library>();
        db::Connection& conexao = biblioteca->DBXConnection;
        conexao.SetDatabase(demo.path);
        conexao.SetUserName("ADMIN");
        conexao.SetPassword(senha);
        conexao.SetParam("DEFAULT COMPANY", "1");
        conexao.Open();
        module::SetGlobal_Library(biblioteca.get());
        framework::SetMainConnection(&conexao);
    }
    ~Sessao() {
        framework::SetMainConnection(nullptr);
        module::SetGlobal_Library(nullptr);
        biblioteca.reset();
        std::error_code ignorado;
        std::filesystem::remove_all(pasta, ignorado);
    }
};

void BM_ExibeDetalheRegistroExistente(benchmark::State& state) {
    Sessao sessao;
    parametros::TF_ParametrosVenda lista(&sessao.biblioteca->DBXConnection);
    lista.MainTable.Open();
    lista.MainTable.Locate("CODIGO_EMPRESA", db::Value(1));
    for (auto _ : state) {
        parametros::TF_ParametrosVendaDetalhe detalhe(lista);
        detalhe.MainTable = &lista.MainTable;
        lista.MainTable.Edit();
        detalhe.show();  // runs the show sequence
        QApplication::processEvents();
        benchmark::DoNotOptimize(detalhe.plano_contas_unificado);
        state.PauseTiming();
        detalhe.hide();
        lista.MainTable.Cancel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExibeDetalheRegistroExistente)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
