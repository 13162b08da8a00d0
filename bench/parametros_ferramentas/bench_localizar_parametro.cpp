// "Localizar parâmetro" over every parameter the detail screen declares: reading the screen's
// widgets into the catalogue (once per opening of the search), and each answer to a typed text,
// alone and with the list of the search window filled, which must fit in one frame (16 ms).
// Also what the import does before its dialog shows: reading a company's lists, setting them
// against the file's, and the file's round trip.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/query.h"
#include "parametros/ferramentas/arquivo_parametros.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"
#include "parametros/ferramentas/linhas_companheiras.h"
#include "parametros/ferramentas/localizar_parametro.h"
#include "parametros/ferramentas/valores_parametros.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "sessao_demo.h"

namespace {

using namespace korva;

// The detail screen of company 1, shown, for the whole program.
struct Tela {
    bench::SessaoDemo sessao{"korva-bench-ferramentas"};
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

db::Connection& conexao() {
    return tela().sessao.biblioteca->DBXConnection;
}

void BM_LeListas(benchmark::State& state) {
    std::size_t tabelas = 0;
    for (auto _ : state) {
        const parametros::DadosCompanheiros dados =
            parametros::LeDadosCompanheiros(conexao(), db::Value(1));
        tabelas = dados.tabelas.size();
        benchmark::DoNotOptimize(tabelas);
    }
    state.counters["tabelas"] = static_cast<double>(tabelas);
}
BENCHMARK(BM_LeListas)->Unit(benchmark::kMillisecond);

void BM_DiferencasDasListas(benchmark::State& state) {
    const parametros::DadosCompanheiros um =
        parametros::LeDadosCompanheiros(conexao(), db::Value(1));
    const parametros::DadosCompanheiros dois =
        parametros::LeDadosCompanheiros(conexao(), db::Value(2));
    std::size_t linhas = 0;
    for (auto _ : state) {
        linhas = parametros::DiferencasCompanheiras(dois, um).size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_DiferencasDasListas)->Unit(benchmark::kMicrosecond);

// Export of company 1 and its reading back, with the lists' columns read from the database.
void BM_ArquivoIdaEVolta(benchmark::State& state) {
    const QString caminho =
        QString::fromStdString((tela().sessao.pasta / "bench_arquivo.json").string());
    const auto valores = parametros::ValoresGravados(conexao(), db::Value(1));
    const parametros::DadosCompanheiros listas =
        parametros::LeDadosCompanheiros(conexao(), db::Value(1));
    for (auto _ : state) {
        parametros::GravaArquivoParametros(caminho, db::Value(1), *valores, listas);
        const parametros::LeituraArquivo lido =
            parametros::LeArquivoParametros(caminho, parametros::LeColunasCompanheiras(conexao()));
        benchmark::DoNotOptimize(lido.arquivo.has_value());
    }
}
BENCHMARK(BM_ArquivoIdaEVolta)->Unit(benchmark::kMillisecond);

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
