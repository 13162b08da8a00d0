// A save is one transaction: whichever of its statements fails, the database is left as it
// was before the save, the jobs, the other companies' rows and the DANFE text included.

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/fault_injection.h"
#include "db/field.h"
#include "db/query.h"
#include "demo_teste.h"
#include "erp/engine/embedded_driver.h"
#include "jobs_fixture.h"
#include "modal_helpers.h"
#include "registro_jobs.h"

namespace korva::parametros::testing {
namespace {

constexpr const char* kDriverFalho = "KORVA_FALHA_TESTE";

class FalhaTest : public JobsTest {
  protected:
    // Every stored row of the parameters and of DBA_JOBS, as text.
    std::vector<std::string> retrato() {
        std::vector<std::string> linhas;
        for (const char* tabela : {"korva_ven.parametros", "DBA_JOBS"}) {
            db::Query consulta(&admin());
            consulta.SetSQLText(std::string("SELECT * FROM ") + tabela + " ORDER BY 1");
            consulta.Open();
            for (; !consulta.Eof(); consulta.Next()) {
                std::string linha = tabela;
                for (const db::Field* campo : consulta.Fields()) {
                    linha += "|" + (campo->IsNull() ? std::string("<null>") : campo->AsString());
                }
                linhas.push_back(std::move(linha));
            }
        }
        return linhas;
    }
};

TEST_F(FalhaTest, AFailureAtAnyStatementOfASaveLeavesTheDatabaseAsItWas) {
    auto driver = std::make_shared<db::FaultInjectingDriver>(kDriverFalho, driverName_);
    db::registerDriver(driver);
    abreLista(kDriverFalho);
    // Company 1 runs punctuality at 07:00: the save below moves that shared job and rewrites
    // company 1's row.
    altera(1);
    ligaJob(registro(), 'T', "07:00");
    grava();
    const auto antes = retrato();

    BoxAnswers respostas({QMessageBox::Yes});
    int falhas = 0;
    for (int instrucao = 1;; ++instrucao) {
        altera(2);
        ligaTodos(registro(), "09:00");
        registro().FieldByName("DADOS_ADICIONAIS_DANFE").SetAsString("Texto novo");
        driver->ResetCount();
        driver->FailStatement(instrucao);
        bool falhou = false;
        try {
            grava();
        } catch (const db::DatabaseError& erro) {
            falhou = true;
            EXPECT_STREQ(erro.what(), db::kFalhaInjetada) << "instrução " << instrucao;
        }
        driver->FailStatement(0);
        if (!falhou) break;
        ++falhas;
        EXPECT_EQ(registro().State(), db::DataSetState::Edit);
        descarta();
        ASSERT_EQ(retrato(), antes) << "falha na instrução " << instrucao;
    }
    // The save that ran to its end stored everything together.
    EXPECT_GT(falhas, 0);
    EXPECT_EQ(gravado(2, "DADOS_ADICIONAIS_DANFE").toText(), "Texto novo");
    EXPECT_EQ(gravado(1, "NUMERO_JOB_PONTUALIDADE"), gravado(2, "NUMERO_JOB_PONTUALIDADE"));
    EXPECT_EQ(jobs().size(), 7u);
    EXPECT_TRUE(numerosSemJob().empty());
}

// The transaction's own start and end fail like any statement: the save reports the
// database's error, stores nothing, and the record stays in edit for another try.
struct FalhaTransacao {
    const char* nome;
    void (db::FaultInjectingDriver::*falha)(int);
};

class FalhaTransacaoTest : public FalhaTest,
                           public ::testing::WithParamInterface<FalhaTransacao> {};

TEST_P(FalhaTransacaoTest, ASaveWhoseTransactionFailsStoresNothing) {
    auto driver = std::make_shared<db::FaultInjectingDriver>(kDriverFalho, driverName_);
    db::registerDriver(driver);
    abreLista(kDriverFalho);
    const auto antes = retrato();
    BoxAnswers respostas({QMessageBox::Yes});
    altera(2);
    ligaJob(registro(), 'T', "09:00");
    registro().FieldByName("DADOS_ADICIONAIS_DANFE").SetAsString("Texto novo");
    driver->ResetCount();
    (driver.get()->*GetParam().falha)(1);
    try {
        grava();
        ADD_FAILURE() << "a gravação passou";
    } catch (const db::DatabaseError& erro) {
        EXPECT_STREQ(erro.what(), db::kFalhaInjetada);
    }
    (driver.get()->*GetParam().falha)(0);
    EXPECT_EQ(driver->BeginsRun(), 1);
    EXPECT_EQ(registro().State(), db::DataSetState::Edit);
    EXPECT_EQ(retrato(), antes);

    grava();  // the same values, saved again, all stored
    EXPECT_EQ(gravado(2, "DADOS_ADICIONAIS_DANFE").toText(), "Texto novo");
    EXPECT_NE(retrato(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Etapas, FalhaTransacaoTest,
    ::testing::Values(FalhaTransacao{"Inicio", &db::FaultInjectingDriver::FailBegin},
                      FalhaTransacao{"Confirmacao", &db::FaultInjectingDriver::FailCommit}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
