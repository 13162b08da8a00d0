// Administrators saving at the same moment, each in a process of its own with its own
// connection to the one database: every job number a save draws is its own, no save is
// refused for waiting, and no save holds the database while it waits for its user.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "db/abort.h"
#include "db/connection.h"
#include "db/db_errors.h"
#include "db/field.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "demo_teste.h"
#include "erp/engine/server_connection.h"
#include "jobs_fixture.h"
#include "modal_helpers.h"
#include "parametros/jobs/tipos_job.h"
#include "registro_jobs.h"

namespace korva::parametros::testing {
namespace {

// Each of the two sessions in the first test saves this many times and must report exactly this
// count.
constexpr int kGravacoes = 200;
// Start of the box text a save shows when another company already has the shared job at the chosen
// time; ePergunta matches boxes by this prefix.
constexpr const char* kPergunta = "Atenção! Já existe um outro JOB cadastrado no horário: ";

class SessoesTest : public JobsTest {
  protected:
    // A process saving the company's record `gravacoes` times with every job kind on.
    std::unique_ptr<QProcess> iniciaSessao(int empresa, int gravacoes) {
        auto sessao = std::make_unique<QProcess>();
        // The child's standard error goes straight to the test's own, so its failures show in the
        // log while resultado reads only standard output.
        sessao->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sessao->start(QStringLiteral(KORVA_SESSAO_JOBS),
                      {QString::fromStdString(databasePath_), QStringLiteral("ADMIN"),
                       QString::fromStdString(passwords_.at("ADMIN")), QString::number(empresa),
                       QString::number(gravacoes)});
        return sessao;
    }

    // Its saves done and its longest wait to write (ms), once it ended.
    static std::pair<int, int> resultado(QProcess& sessao) {
        // Only the first two lines are read; the "caixa: " lines after them are ignored. A missing
        // line gives an empty string and so 0, which fails the count check.
        const QStringList linhas =
            QString::fromUtf8(sessao.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return {linhas.value(0).toInt(), linhas.value(1).toInt()};
    }
};

// Both processes start before either is awaited, so their saves overlap. A session picks its hour
// from (feitas + empresa) % 2: on save 0, company 1 gets 1 and so "07:00", while company 2 gets 0
// and so "08:00".
TEST_F(SessoesTest, TwoSessionsSavingAtOnceEndWithOneJobPerNumber) {
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int empresa : {1, 2}) {
        sessoes.push_back(iniciaSessao(empresa, kGravacoes));
        ASSERT_TRUE(sessoes.back()->waitForStarted());
    }
    int esperaMaxima = 0;
    for (auto& sessao : sessoes) {
        ASSERT_TRUE(sessao->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(sessao->exitCode(), 0);
        const auto [feitas, espera] = resultado(*sessao);
        EXPECT_EQ(feitas, kGravacoes);
        esperaMaxima = std::max(esperaMaxima, espera);
    }
    std::cout << "Espera máxima de uma gravação pela vez de escrever: " << esperaMaxima << " ms\n";
    RecordProperty("espera_maxima_ms", esperaMaxima);

    EXPECT_TRUE(numerosSemJob().empty());
    for (const TipoJob& tipo : TiposJob()) {
        // Shared kinds must name one job number in both rows. The exposure job is per company, so
        // its numbers must differ (checked below).
        if (tipo.posse != PosseJob::Compartilhado) continue;
        EXPECT_EQ(gravado(1, tipo.colunaNumero), gravado(2, tipo.colunaNumero)) << tipo.letra;
    }
    EXPECT_NE(gravado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), gravado(2, "NUMERO_JOB_MAIOR_EXPOSICAO"));
    // The notice, five shared jobs and one exposure job per company: none lost, none doubled.
    EXPECT_EQ(jobs().size(), 8u);
}

// qobject_cast gives null for any window that is not a message box, so other modals never match.
bool ePergunta(QWidget* janela) {
    auto* caixa = qobject_cast<QMessageBox*>(janela);
    return caixa && caixa->text().startsWith(QString::fromUtf8(kPergunta));
}

void responde(QWidget* janela, QMessageBox::StandardButton resposta) {
    // Clicking the button closes the box with that answer, just as a user's click would.
    static_cast<QMessageBox*>(janela)->button(resposta)->click();
}

// Company 2 already has the punctuality job at 08:00, so company 1's save at 07:00 asks the
// shared-job question. Inside the handler, another process saves company 2 to completion. That can
// only end if this save holds no write transaction while the question is open.
TEST_F(SessoesTest, AnotherProcessSavesWhileASaveWaitsAtTheSharedJobQuestion) {
    altera(2);
    ligaJob(registro(), 'T', "08:00");
    grava();
    altera(1);
    ligaJob(registro(), 'T', "07:00");

    bool transacaoAberta = true;
    int saida = -1;
    int feitas = 0;
    std::optional<BoxAnswers> outras;
    WhenModal naPergunta(ePergunta, [&](QWidget* caixa) {
        transacaoAberta = conexao_->InTransaction();
        // The other administrator saves company 2 (every routine on at 08:00) meanwhile.
        auto outra = iniciaSessao(2, 1);
        // On timeout, saida stays -1 and feitas stays 0, so the checks below fail.
        if (outra->waitForFinished(60 * 1000)) {
            saida = outra->exitCode();
            feitas = resultado(*outra).first;
        }
        // Armed only now, so that any box shown after this question is answered Yes.
        outras.emplace(std::vector<QMessageBox::StandardButton>{QMessageBox::Yes});
        responde(caixa, QMessageBox::Yes);
    });
    grava();

    EXPECT_TRUE(naPergunta.ran());
    EXPECT_FALSE(transacaoAberta);
    EXPECT_EQ(saida, 0);
    EXPECT_EQ(feitas, 1);
    // Then this save went on: the punctuality job at 07:00 for both companies.
    EXPECT_NEAR(gravado(1, "HR_EXECUCAO_JOB_PONTUALIDADE").toDouble(), 7 / 24.0, 1e-9);
    EXPECT_NEAR(gravado(2, "HR_EXECUCAO_JOB_PONTUALIDADE").toDouble(), 7 / 24.0, 1e-9);
    EXPECT_EQ(gravado(1, "NUMERO_JOB_PONTUALIDADE"), gravado(2, "NUMERO_JOB_PONTUALIDADE"));
    EXPECT_TRUE(numerosSemJob().empty());
}

// While the first question is open, company 2's stored time changes to 0.375 of a day, which is
// 0.375 × 24 = 9, so 09:00. The save must ask again with the new hour. Answering No aborts it
// silently.
TEST_F(SessoesTest, ATimeChangedWhileTheQuestionWaitedIsAskedAgain) {
    altera(2);
    ligaJob(registro(), 'T', "08:00");
    grava();
    altera(1);
    ligaJob(registro(), 'T', "07:00");

    std::vector<std::string> perguntas;
    std::optional<WhenModal> segunda;
    WhenModal primeira(ePergunta, [&](QWidget* caixa) {
        perguntas.push_back(static_cast<QMessageBox*>(caixa)->text().toStdString());
        // Company 2's time changes while the question waits.
        try {
            // Through the separate admin connection, so only the stored time changes, outside any
            // save.
            admin().ExecSQL(
                "UPDATE korva_ven.parametros SET HR_EXECUCAO_JOB_PONTUALIDADE = 0.375 "
                "WHERE CODIGO_EMPRESA = 2");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        // Registered only once the first question is showing, so it handles the repeated question.
        segunda.emplace(ePergunta, [&](QWidget* outra) {
            perguntas.push_back(static_cast<QMessageBox*>(outra)->text().toStdString());
            responde(outra, QMessageBox::No);
        });
        responde(caixa, QMessageBox::Yes);
    });
    EXPECT_THROW(grava(), db::SilentAbort);

    ASSERT_EQ(perguntas.size(), 2u);
    EXPECT_NE(perguntas[0].find("08:00"), std::string::npos) << perguntas[0];
    EXPECT_NE(perguntas[1].find("09:00"), std::string::npos) << perguntas[1];
    // No to the time as it is now: nothing saved, the record still in edit with its time.
    EXPECT_EQ(registro().State(), db::DataSetState::Edit);
    EXPECT_EQ(registro().FieldByName("DESC_HR_EXECUCAO_PONTUALIDADE").AsString(), "07:00");
    // The value set by the admin stands, so the refused save wrote nothing over company 2.
    EXPECT_NEAR(gravado(2, "HR_EXECUCAO_JOB_PONTUALIDADE").toDouble(), 9 / 24.0, 1e-9);
    EXPECT_NE(gravado(1, "ATIVA_POLITICA_PONTUALIDADE"), db::Value(1));
}

// Another session that holds the database's write transaction until told to end it.
class EscritaDeOutraSessao {
  public:
    // The constructor blocks until the thread has begun its write, so code after construction
    // always runs while another session holds the write. The destructor sets terminar_, wakes the
    // thread, and joins it once the transaction has ended.
    EscritaDeOutraSessao(const std::string& banco, const std::string& senha)
        : thread_([this, banco, senha] {
              auto conexao = erp::ServerConnection::open(banco, "ADMIN", senha);
              conexao->beginWrite();
              std::unique_lock trava(mutex_);
              comecou_ = true;
              sinal_.notify_all();
              // The predicate covers spurious wakeups and a notify sent before the wait starts.
              sinal_.wait(trava, [this] { return terminar_; });
              conexao->endTransaction(false);
          }) {
        std::unique_lock trava(mutex_);
        sinal_.wait(trava, [this] { return comecou_; });
    }
    ~EscritaDeOutraSessao() {
        {
            std::lock_guard trava(mutex_);
            terminar_ = true;
        }
        sinal_.notify_all();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable sinal_;
    bool comecou_ = false;
    bool terminar_ = false;
    // Declared last so mutex_, sinal_ and the flags exist before the thread starts using them.
    std::thread thread_;
};

// The fixture's connection, list and screen are replaced by ones whose save gives up after 300 ms
// of waiting for the write turn.
TEST_F(SessoesTest, ASaveThatWaitsPastItsLimitSaysWhyAndKeepsTheEdits) {
    conexao_ = std::make_unique<db::Connection>();
    conexao_->SetDriverName(testsupport::driverDoTeste());
    conexao_->SetDatabase(databasePath_);
    conexao_->SetUserName("ADMIN");
    conexao_->SetPassword(passwords_.at("ADMIN"));
    conexao_->SetParam("WRITE WAIT MS", "300");
    conexao_->AfterConnect = [](db::Connection& c) {
        c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
        c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
    };
    conexao_->Open();
    lista_ = std::make_unique<TF_ParametrosVenda>(conexao_.get());
    lista_->MainTable.Open();
    tela_ = std::make_unique<framework::TCF_DetailGridXE>();
    tela_->MainTable = &lista_->MainTable;
    altera(1);
    registro().FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(9.75);

    std::string erro;
    {
        // Scoped so the other session's write ends here, before the retry below.
        EscritaDeOutraSessao outra(databasePath_, passwords_.at("ADMIN"));
        try {
            grava();
        } catch (const db::DatabaseError& e) {
            erro = e.what();
        }
    }
    // The 300 milliseconds in the text come from the WRITE WAIT MS parameter set above.
    EXPECT_EQ(erro,
              "ORA-00054: recurso ocupado e obtenção especificada com NOWAIT ou tempo limite "
              "expirado (outra sessão está gravando no banco de dados e não terminou em 300 "
              "milissegundos)");
    // After the refusal no transaction is left open and the record is still in edit with its
    // value, so the retry needs no new edit.
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(registro().State(), db::DataSetState::Edit);
    EXPECT_EQ(registro().FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 9.75);
    // Once the other session ended, the same edits save.
    grava();
    EXPECT_EQ(gravado(1, "PERCENTUAL_LIMITE_TROCA").toDouble(), 9.75);
}

}  // namespace
}  // namespace korva::parametros::testing
