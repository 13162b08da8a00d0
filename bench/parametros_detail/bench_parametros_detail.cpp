// Showing the detail screen for an existing record: its creation (pages, patterns, steps)
// and the show sequence with the queries it opens, on the offscreen platform over a demo
// database.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/query.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "sessao_demo.h"

namespace {

using namespace korva;

void BM_ExibeDetalheRegistroExistente(benchmark::State& state) {
    bench::SessaoDemo sessao{"korva-bench-detalhe"};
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
