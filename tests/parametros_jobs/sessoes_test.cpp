// Two administrators saving at the same moment, each in a process of its own with its own
// connection to the one database: every job number a save draws is its own.

#include <gtest/gtest.h>

#include <QProcess>
#include <set>

#include "jobs_fixture.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::parametros::testing {
namespace {

constexpr int kGravacoes = 200;

TEST_F(JobsTest, TwoSessionsSavingAtOnceEndWithOneJobPerNumber) {
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int empresa : {1, 2}) {
        auto sessao = std::make_unique<QProcess>();
        sessao->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sessao->start(QStringLiteral(KORVA_SESSAO_JOBS),
                      {QString::fromStdString(databasePath_), QStringLiteral("ADMIN"),
                       QString::fromStdString(passwords_.at("ADMIN")), QString::number(empresa),
                       QString::number(kGravacoes)});
        ASSERT_TRUE(sessao->waitForStarted());
        sessoes.push_back(std::move(sessao));
    }
    for (auto& sessao : sessoes) {
        ASSERT_TRUE(sessao->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(sessao->exitCode(), 0);
        EXPECT_EQ(sessao->readAllStandardOutput().trimmed().toInt(), kGravacoes);
    }

    EXPECT_TRUE(numerosSemJob().empty());
    for (const TipoJob& tipo : TiposJob()) {
        if (tipo.posse != PosseJob::Compartilhado) continue;
        EXPECT_EQ(gravado(1, tipo.colunaNumero), gravado(2, tipo.colunaNumero)) << tipo.letra;
    }
    EXPECT_NE(gravado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), gravado(2, "NUMERO_JOB_MAIOR_EXPOSICAO"));
    // The notice, five shared jobs and one exposure job per company: none lost, none doubled.
    EXPECT_EQ(jobs().size(), 8u);
}

}  // namespace
}  // namespace korva::parametros::testing
