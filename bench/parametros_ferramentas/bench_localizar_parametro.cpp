// "Localizar parâmetro" over every parameter the detail screen declares: reading the screen's
// widgets into the catalogue (once per opening of the search), and each answer to a typed text,
// alone and with the list of the search window filled, which must fit in one frame (16 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QStringList>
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
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"
#include "parametros/ferramentas/localizar_parametro.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace {

using namespace korva;

struct Sessao {
    std::filesystem::path pasta;
    std::unique_ptr<module::TGlobal_Library> biblioteca;

    Sessao() {
        std::string modelo =
            (std::filesystem::temp_directory_path() / "korva-bench-ferramentas-XXXXXX").string();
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

// The detail screen of company 1, shown, for the whole program.
struct Tela {
    Sessao sessao;
    parametros::TF_ParametrosVenda lista{&sessao.biblioteca->DBXConnection};
    std::unique_ptr<parametros::TF_ParametrosVendaDetalhe> detalhe;

    Tela() {
        lista.MainTable.Open();
        lista.MainTable.Locate("CODIGO_EMPRESA", db::Value(1));
        detalhe = std::make_unique<parametros::TF_ParametrosVendaDetalhe>(lista);
        detalhe->MainTable = &lista.MainTable;
        lista.MainTable.Edit();
        detalhe->show();
        QApplication::processEvents();
    }
    ~Tela() {
        detalhe->hide();
        lista.MainTable.Cancel();
        detalhe.reset();
    }
};

// Made by main, inside the application's life.
Tela* telaAberta = nullptr;

Tela& tela() {
    return *telaAberta;
}

// Texts as they are typed: a word many captions hold, a word few hold, two words with an
// accent, a column's name, a text nothing holds.
const QStringList kTextos = {QStringLiteral("a"), QStringLiteral("romaneio"),
                             QStringLiteral("nota fiscal eletrônica"),
                             QStringLiteral("PESO_MINIMO_EXPEDICAO"), QStringLiteral("zzzz")};

void BM_LeCatalogo(benchmark::State& state) {
    Tela& t = tela();
    std::size_t parametros = 0;
    for (auto _ : state) {
        const parametros::CatalogoParametros catalogo = t.detalhe->Ferramentas->Catalogo();
        parametros = catalogo.Parametros().size();
        benchmark::DoNotOptimize(parametros);
    }
    state.counters["parametros"] = static_cast<double>(parametros);
}
BENCHMARK(BM_LeCatalogo)->Unit(benchmark::kMillisecond);

void BM_LocalizaNoCatalogo(benchmark::State& state) {
    Tela& t = tela();
    const parametros::CatalogoParametros catalogo = t.detalhe->Ferramentas->Catalogo();
    const QString& texto = kTextos[static_cast<int>(state.range(0))];
    std::size_t achados = 0;
    for (auto _ : state) {
        achados = catalogo.Localiza(texto).size();
        benchmark::DoNotOptimize(achados);
    }
    state.SetLabel(texto.toStdString());
    state.counters["achados"] = static_cast<double>(achados);
    state.counters["parametros"] = static_cast<double>(catalogo.Parametros().size());
}
BENCHMARK(BM_LocalizaNoCatalogo)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// What the user waits for at each key: the search and the list of the window filled again.
void BM_LocalizaNaJanela(benchmark::State& state) {
    Tela& t = tela();
    const parametros::CatalogoParametros catalogo = t.detalhe->Ferramentas->Catalogo();
    parametros::TF_LocalizarParametro janela(catalogo, t.detalhe.get());
    const QString& texto = kTextos[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        janela.Localiza(texto);
        benchmark::DoNotOptimize(janela.Achados().size());
    }
    state.SetLabel(texto.toStdString());
}
BENCHMARK(BM_LocalizaNaJanela)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Tela aberta;
        telaAberta = &aberta;
        benchmark::RunSpecifiedBenchmarks();
        telaAberta = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
