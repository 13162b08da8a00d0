// The detail screen and the save as the administrator meets them, each beside the floor of
// the statements it sends (captured with the SQL trace, replayed on SQLite directly): the show
// of an existing record (its creation, the pages, the steps, the queries), the first visit of
// each page, a company switch in the chooser of a new record, the record's save with its whole
// validation, and the save that creates all seven scheduled jobs. On the offscreen platform
// over a demo database.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/forms/detail_grid.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "registro_jobs.h"
#include "sessao_demo.h"
#include "sql_bruto.h"

namespace {

using namespace korva;

std::string banco(const bench::SessaoDemo& sessao) {
    return (sessao.pasta / "demo.db").string();
}

std::filesystem::path trace(const bench::SessaoDemo& sessao) {
    return sessao.pasta / "trace.sql";
}

// The screen on company 1's record in edit, shown.
struct TelaAberta {
    parametros::TF_ParametrosVendaDetalhe detalhe;
    explicit TelaAberta(parametros::TF_ParametrosVenda& lista) : detalhe(lista) {
        detalhe.MainTable = &lista.MainTable;
        lista.MainTable.Edit();
        detalhe.show();  // runs the show sequence
        QApplication::processEvents();
    }
    ~TelaAberta() {
        detalhe.hide();
        detalhe.Lista().MainTable.Cancel();
    }
};

void BM_ExibeDetalheRegistroExistente(benchmark::State& state) {
    bench::SessaoDemo sessao{"korva-bench-detalhe"};
    parametros::TF_ParametrosVenda lista(&sessao.biblioteca->DBXConnection);
    lista.MainTable.Open();
    lista.MainTable.Locate("CODIGO_EMPRESA", db::Value(1));
    bench::SqlBruto bruto;
    bruto.Captura(trace(sessao), [&] { TelaAberta tela(lista); });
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
    bruto.Contadores(state, bruto.MilissegundosPorExecucao(banco(sessao)));
}
BENCHMARK(BM_ExibeDetalheRegistroExistente)->Unit(benchmark::kMillisecond);

// The first visit of the page at the argument's tab (1 to 11; the first page is built by the
// show): its controls, declarations and show steps.
void BM_PrimeiraVisitaPagina(benchmark::State& state) {
    bench::SessaoDemo sessao{"korva-bench-visita"};
    parametros::TF_ParametrosVenda lista(&sessao.biblioteca->DBXConnection);
    lista.MainTable.Open();
    lista.MainTable.Locate("CODIGO_EMPRESA", db::Value(1));
    const int pagina = static_cast<int>(state.range(0));
    bench::SqlBruto bruto;
    {
        TelaAberta tela(lista);
        state.SetLabel(tela.detalhe.PageControl1->widget(pagina)->objectName().toStdString());
        bruto.Captura(trace(sessao), [&] {
            tela.detalhe.PageControl1->setCurrentIndex(pagina);
            QApplication::processEvents();
        });
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto tela = std::make_unique<TelaAberta>(lista);
        state.ResumeTiming();
        tela->detalhe.PageControl1->setCurrentIndex(pagina);
        QApplication::processEvents();
        state.PauseTiming();
        tela.reset();
        state.ResumeTiming();
    }
    bruto.Contadores(state, bruto.MilissegundosPorExecucao(banco(sessao)));
}
BENCHMARK(BM_PrimeiraVisitaPagina)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

// A new record: choosing another company in the chooser writes it into the record; the
// controls of the pages built follow.
void BM_TrocaEmpresaNoSeletor(benchmark::State& state) {
    bench::SessaoDemo sessao{"korva-bench-empresa"};
    parametros::TF_ParametrosVenda lista(&sessao.biblioteca->DBXConnection);
    lista.MainTable.Open();
    parametros::TF_ParametrosVendaDetalhe detalhe(lista);
    detalhe.MainTable = &lista.MainTable;
    lista.MainTable.Insert();
    detalhe.show();
    QApplication::processEvents();
    framework::DBLookupComboBox& seletor = *detalhe.DBLookupComboBox1;
    if (seletor.count() < 2) state.SkipWithError("o seletor não lista duas empresas");
    int indice = 0;
    auto troca = [&] {
        indice = (indice + 1) % seletor.count();
        seletor.setCurrentIndex(indice);
        detalhe.DBLookupComboBox1CloseUp();
        QApplication::processEvents();
    };
    bench::SqlBruto bruto;
    bruto.Captura(trace(sessao), troca);
    for (auto _ : state) troca();
    benchmark::DoNotOptimize(lista.MainTable.FieldByName("CODIGO_EMPRESA").AsInteger());
    detalhe.hide();
    lista.MainTable.Cancel();
    bruto.Contadores(state, bruto.MilissegundosPorExecucao(banco(sessao)));
}
BENCHMARK(BM_TrocaEmpresaNoSeletor)->Unit(benchmark::kMillisecond);

// The record's save with its whole validation and the after-post step, one column changed.
void BM_GravaRegistro(benchmark::State& state) {
    bench::SessaoDemo sessao{"korva-bench-grava"};
    db::Connection& conexao = sessao.biblioteca->DBXConnection;
    parametros::TF_ParametrosVenda lista(&conexao);
    db::Query& registro = lista.MainTable;
    registro.Open();
    registro.Locate("CODIGO_EMPRESA", db::Value(1));
    int dias = 0;
    auto grava = [&] {
        conexao.StartTransaction();
        registro.Edit();
        registro.FieldByName("DIAS_DATA_ROMANEIO").SetAsInteger(++dias % 30);
        registro.Post();  // the validation; after post: DANFE block, apply
        registro.ApplyUpdates();
        conexao.Commit();
        registro.CommitUpdates();
    };
    bench::SqlBruto bruto;
    bruto.Captura(trace(sessao), grava);
    for (auto _ : state) grava();
    bruto.Contadores(state, bruto.MilissegundosPorExecucao(banco(sessao)));
}
BENCHMARK(BM_GravaRegistro)->Unit(benchmark::kMillisecond);

// The detail form's save with every scheduled routine switched on: all seven jobs created.
void BM_GravaComSeteJobs(benchmark::State& state) {
    bench::SessaoDemo sessao{"korva-bench-jobs"};
    parametros::TF_ParametrosVenda lista(&sessao.biblioteca->DBXConnection);
    framework::TCF_DetailGridXE tela;
    tela.MainTable = &lista.MainTable;
    auto desliga = [&] {
        bench::PreparaRegistroComJobs(lista.MainTable, false);
        tela.Grava();
        bench::PreparaRegistroComJobs(lista.MainTable, true);
    };
    bench::SqlBruto bruto;
    desliga();
    bruto.Captura(trace(sessao), [&] { tela.Grava(); });
    for (auto _ : state) {
        state.PauseTiming();
        desliga();
        state.ResumeTiming();
        tela.Grava();
    }
    db::Query jobs(&sessao.biblioteca->DBXConnection);
    jobs.SetSQLText("SELECT COUNT(*) FROM DBA_JOBS");
    jobs.Open();
    if (jobs.FieldAt(0).AsInteger() != 7) state.SkipWithError("a gravação não criou os sete jobs");
    // The replay starts from the jobs switched off, as each timed save does.
    desliga();
    bruto.Contadores(state, bruto.MilissegundosPorExecucao(banco(sessao)));
}
BENCHMARK(BM_GravaComSeteJobs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
