// The record's save with its jobs on a PostgreSQL server: every job kind scheduled through the
// stand-in's job package inside the save's transaction; two processes saving different
// companies at once; two sessions editing the same company.

#include <gtest/gtest.h>

#include <QProcess>
#include <iostream>

#include "db/fault_injection.h"
#include "db/installation_settings.h"
#include "db/postgres/postgres_driver.h"
#include "erp/postgres/postgres_demo.h"
#include "jobs_fixture.h"
#include "mesma_empresa.h"
#include "modal_helpers.h"
#include "parametros/jobs/tipos_job.h"
#include "registro_jobs.h"
#include "servidor_teste.h"

namespace korva::parametros::testing {
namespace {

constexpr int kGravacoes = 200;

// A demo of its own on the test cluster for each test.
class JobsServidorTest : public JobsTest {
  protected:
    void createDatabase() override {
        settings_ = std::make_unique<testsupport::InstallSettingsScope>(folder_.path() /
                                                                        "instalacao.conf");
        static int demos = 0;
        const auto* servidor = teste::servidorTeste();
        databasePath_ =
            servidor->enderecoDo(teste::criaBancoAdicional("jobs" + std::to_string(++demos)));
        const auto demo = erp::postgres::createPostgresDemo(
            databasePath_, servidor->usuario, servidor->senha, (folder_.path() / "demo").string());
        db::postgres::registerPostgresDriver();
        driverName_ = db::postgres::kPostgresDriverName;
        passwords_ = testsupport::readUsersFile(demo.usersFile);
    }

    std::string corpo(std::int64_t numero) {
        const auto gravadoJob = job(numero);
        return gravadoJob ? gravadoJob->corpo : std::string();
    }
};

TEST_F(JobsServidorTest, UmaGravacaoComOsSeteTiposDeJobLigados) {
    BoxAnswers sim({QMessageBox::Yes});
    altera(1);
    ligaTodos(registro(), "07:00");
    grava();
    // The notice, five shared jobs and the company's exposure job, each tomorrow at 07:00.
    ASSERT_EQ(jobs().size(), 7u);
    for (const JobGravado& gravadoJob : jobs()) {
        EXPECT_EQ(gravadoJob.proximaExecucao.toIsoText(), amanhaAs(7, 0).toIsoText());
        EXPECT_EQ(gravadoJob.intervalo, "trunc(SYSDATE) + 1 +  0.291666666666667");
    }
    EXPECT_TRUE(numerosSemJob().empty());
    EXPECT_NE(corpo(kNumeroJobNotificacao).find("NOTIFICA_TITULOS_VENCENDO_DIA"),
              std::string::npos);
    for (const TipoJob& tipo : TiposJob()) {
        if (!tipo.colunaNumero) continue;
        const std::string texto = corpo(gravado(1, tipo.colunaNumero).toInt());
        EXPECT_NE(texto.find(tipo.rotina ? tipo.rotina : kRotinaInadimplenciaPadrao),
                  std::string::npos)
            << tipo.letra << ": " << texto;
        EXPECT_EQ(texto.find("Set_Empresa(1)") != std::string::npos, tipo.comEmpresa) << tipo.letra;
        EXPECT_NEAR(gravado(1, tipo.colunaHora).toDouble(), 7 / 24.0, 1e-9) << tipo.letra;
    }

    // A second company shares the five jobs and gets an exposure job of its own.
    altera(2);
    ligaTodos(registro(), "07:00");
    grava();
    EXPECT_EQ(jobs().size(), 8u);
    for (const TipoJob& tipo : TiposJob()) {
        if (tipo.posse != PosseJob::Compartilhado) continue;
        EXPECT_EQ(gravado(1, tipo.colunaNumero), gravado(2, tipo.colunaNumero)) << tipo.letra;
    }
    EXPECT_NE(gravado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), gravado(2, "NUMERO_JOB_MAIOR_EXPOSICAO"));

    // Moving them all: the shared jobs under new numbers, in both companies' rows.
    altera(1);
    ligaTodos(registro(), "08:30");
    grava();
    EXPECT_EQ(jobs().size(), 8u);
    EXPECT_TRUE(numerosSemJob().empty());
    for (const TipoJob& tipo : TiposJob()) {
        if (tipo.posse != PosseJob::Compartilhado) continue;
        EXPECT_NEAR(gravado(2, tipo.colunaHora).toDouble(), 8.5 / 24.0, 1e-9) << tipo.letra;
        EXPECT_EQ(job(gravado(2, tipo.colunaNumero).toInt())->proximaExecucao.toIsoText(),
                  amanhaAs(8, 30).toIsoText())
            << tipo.letra;
    }

    // Switched off by both: every job goes.
    for (int empresa : {1, 2}) {
        altera(empresa);
        for (const TipoJob& tipo : TiposJob()) desligaJob(registro(), tipo.letra);
        grava();
    }
    EXPECT_TRUE(jobs().empty());
    EXPECT_TRUE(numerosSemJob().empty());
}

// A save is one transaction on the server too: no block of it commits on its own, so a save
// whose COMMIT fails leaves no job behind, and the same save then stores everything.
TEST_F(JobsServidorTest, UmaGravacaoCujoCommitFalhaNaoDeixaJob) {
    auto driver = std::make_shared<db::FaultInjectingDriver>("KORVA_FALHA_SERVIDOR",
                                                             db::postgres::kPostgresDriverName);
    db::registerDriver(driver);
    abreLista("KORVA_FALHA_SERVIDOR");
    BoxAnswers sim({QMessageBox::Yes});
    altera(1);
    ligaTodos(registro(), "07:00");
    driver->ResetCount();
    driver->FailCommit(1);
    EXPECT_THROW(grava(), db::DatabaseError);
    driver->FailCommit(0);
    EXPECT_GT(driver->StatementsRun(), 20);
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(registro().State(), db::DataSetState::Edit);
    EXPECT_TRUE(jobs().empty());
    EXPECT_TRUE(gravado(1, "NUMERO_JOB_PONTUALIDADE").isNull());
    grava();
    EXPECT_EQ(jobs().size(), 7u);
    EXPECT_TRUE(numerosSemJob().empty());
}

std::unique_ptr<QProcess> iniciaSessao(const std::string& banco, const std::string& usuario,
                                       const std::string& senha, int empresa, int gravacoes) {
    auto sessao = std::make_unique<QProcess>();
    sessao->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sessao->start(
        QStringLiteral(KORVA_SESSAO_JOBS),
        {QString::fromStdString(banco), QString::fromStdString(usuario),
         QString::fromStdString(senha), QString::number(empresa), QString::number(gravacoes)});
    return sessao;
}

TEST_F(JobsServidorTest, DuasSessoesGravandoAoMesmoTempoTerminamComUmJobPorNumero) {
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int empresa : {1, 2}) {
        sessoes.push_back(
            iniciaSessao(databasePath_, "ADMIN", passwords_.at("ADMIN"), empresa, kGravacoes));
        ASSERT_TRUE(sessoes.back()->waitForStarted());
    }
    long maisLonga = 0;
    for (auto& sessao : sessoes) {
        ASSERT_TRUE(sessao->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(sessao->exitCode(), 0);
        const QStringList linhas =
            QString::fromUtf8(sessao->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(linhas.value(0).toInt(), kGravacoes);
        maisLonga = std::max(maisLonga, linhas.value(2).toLong());
    }
    std::cout << "Gravação mais longa no PostgreSQL: " << maisLonga << " ms\n";
    RecordProperty("gravacao_mais_longa_ms", static_cast<int>(maisLonga));

    EXPECT_TRUE(numerosSemJob().empty());
    for (const TipoJob& tipo : TiposJob()) {
        if (tipo.posse != PosseJob::Compartilhado) continue;
        EXPECT_EQ(gravado(1, tipo.colunaNumero), gravado(2, tipo.colunaNumero)) << tipo.letra;
    }
    EXPECT_NE(gravado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), gravado(2, "NUMERO_JOB_MAIOR_EXPOSICAO"));
    // The notice, five shared jobs and one exposure job per company: none lost, none doubled.
    EXPECT_EQ(jobs().size(), 8u);
}

// A settings text names the server as well as an address does.
TEST_F(JobsServidorTest, ASessaoLeOServidorDeUmTextoDeConfiguracao) {
    const std::string texto = (folder_.path() / "sessao.settings").string();
    db::writeOwnerOnlyFile(texto, "SERVER NAME=" + databasePath_ + "\nUSER NAME=ADMIN\nPASSWORD=" +
                                      passwords_.at("ADMIN") + "\n");
    auto sessao = iniciaSessao(texto, "-", "-", 1, 1);
    ASSERT_TRUE(sessao->waitForFinished(60 * 1000));
    EXPECT_EQ(sessao->exitCode(), 0);
    EXPECT_EQ(jobs().size(), 7u);
}

using MesmaEmpresaServidorTest = MesmaEmpresa<JobsServidorTest>;

TEST_P(MesmaEmpresaServidorTest, ASegundaGravacaoEsperaEGravaPorCimaOuEhRecusada) {
    confere(GetParam(), executa(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Casos, MesmaEmpresaServidorTest, ::testing::ValuesIn(casosMesmaEmpresa()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
