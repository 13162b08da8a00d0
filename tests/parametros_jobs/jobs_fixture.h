#pragma once

// The list screen's record query on a demo database, saved through the detail form's save
// (its transaction, the record's before-post and after-post), with what the jobs and the
// companies' rows look like in the database.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/forms/detail_grid.h"
#include "parametros/parametros_venda.h"
#include "parametros_fixture.h"

namespace korva::parametros::testing {

struct JobGravado {
    std::int64_t numero;
    db::DateTime proximaExecucao;
    std::string intervalo;
    std::string corpo;
    friend bool operator==(const JobGravado&, const JobGravado&) = default;
};

class JobsTest : public ParametrosDatabaseTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The list screen over a session on `driver`.
    void abreLista(const std::string& driver = "");
    db::Query& registro() { return lista_->MainTable; }
    // The company's record in edit (the list reopened first, as after a save).
    void altera(int empresa);
    // A new record for a company that has none.
    void insere(int empresa);
    // The detail form's save.
    void grava();
    // The save's failure put back into editing is discarded, as leaving the screen does.
    void descarta();

    std::vector<JobGravado> jobs();
    std::optional<JobGravado> job(std::int64_t numero);
    // A column of the company's stored row.
    db::Value gravado(int empresa, const std::string& coluna);
    // Job numbers held by some company's row that DBA_JOBS does not have.
    std::vector<std::int64_t> numerosSemJob();
    // Tomorrow (by the database's clock) at that time.
    db::DateTime amanhaAs(int hora, int minuto);

    std::unique_ptr<db::Connection> conexao_;
    std::unique_ptr<TF_ParametrosVenda> lista_;
    std::unique_ptr<framework::TCF_DetailGridXE> tela_;
};

}  // namespace korva::parametros::testing
