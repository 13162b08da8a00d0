// The scheduled jobs brought in line with the record by its save: each kind switched on,
// moved and switched off, in insert and in edit; a job shared by companies; the question
// about another company's time; saves stopped after jobs were touched.

#include <gtest/gtest.h>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "jobs_fixture.h"
#include "modal_helpers.h"
#include "parametros/jobs/tipos_job.h"
#include "registro_jobs.h"

namespace korva::parametros::testing {
namespace {

constexpr int kEmpresaNova = 4;  // a demo company without parameters

// Compared as text down to the minute, so the seconds between the save and the check do not
// matter.
std::string dataHora(const db::DateTime& momento) {
    return momento.format("dd/mm/yyyy hh:nn");
}

// A job kind's letter and whether its record is inserted or edited.
struct CasoTipo {
    char letra;
    bool insercao;
};

void PrintTo(const CasoTipo& caso, std::ostream* os) {
    *os << caso.letra << (caso.insercao ? " inserindo" : " alterando");
}

class TipoJobTest : public JobsTest, public ::testing::WithParamInterface<CasoTipo> {
  protected:
    // Inserting needs a company with no row, so inserts use kEmpresaNova and edits use company 1.
    int empresa() const { return GetParam().insercao ? kEmpresaNova : 1; }
    const TipoJob& tipo() const { return TipoJobDe(GetParam().letra); }

    // The fixed-number kind always has kNumeroJobNotificacao; every other kind's number is read
    // from the company's stored row and must not be null.
    std::int64_t numeroDoJob() {
        if (tipo().posse == PosseJob::NumeroFixo) return kNumeroJobNotificacao;
        const db::Value numero = gravado(empresa(), tipo().colunaNumero);
        EXPECT_FALSE(numero.isNull());
        return numero.toInt();
    }

    // The job of the record runs first tomorrow at that time, then daily at it.
    void confereAgenda(std::int64_t numero, int hora, int minuto, const std::string& intervalo) {
        const auto gravadoJob = job(numero);
        ASSERT_TRUE(gravadoJob) << "job " << numero;
        EXPECT_EQ(dataHora(gravadoJob->proximaExecucao), dataHora(amanhaAs(hora, minuto)));
        EXPECT_EQ(gravadoJob->intervalo, intervalo);
        EXPECT_NE(
            gravadoJob->corpo.find(tipo().rotina ? tipo().rotina : kRotinaInadimplenciaPadrao),
            std::string::npos)
            << gravadoJob->corpo;
        EXPECT_EQ(jobs().size(), 1u);
        EXPECT_TRUE(numerosSemJob().empty());
    }
};

// One kind's whole life on one company: switched on at 07:00, moved to 08:30, then switched off,
// with its number and schedule checked after each save.
TEST_P(TipoJobTest, SwitchedOnMovedAndSwitchedOff) {
    if (GetParam().insercao) {
        insere(empresa());
    } else {
        altera(empresa());
    }
    ligaJob(registro(), tipo().letra, "07:00");
    grava();
    const std::int64_t primeiro = numeroDoJob();
    // 07:00 is 7/24 of a day, written as 0.291666666666667.
    confereAgenda(primeiro, 7, 0, "trunc(SYSDATE) + 1 +  0.291666666666667");
    EXPECT_NEAR(gravado(empresa(), tipo().colunaHora).toDouble(), 7 / 24.0, 1e-9);

    // altera reopens the list, so after an insert the new row is edited from what was stored.
    altera(empresa());
    ligaJob(registro(), tipo().letra, "08:30");
    grava();
    const std::int64_t movido = numeroDoJob();
    // 08:30 is 8.5/24 = 0.354166666666667.
    confereAgenda(movido, 8, 30, "trunc(SYSDATE) + 1 +  0.354166666666667");
    // A shared job moves under a new number; the fixed and the company's own keep theirs.
    if (tipo().posse == PosseJob::Compartilhado) {
        EXPECT_NE(movido, primeiro);
    } else {
        EXPECT_EQ(movido, primeiro);
    }

    altera(empresa());
    desligaJob(registro(), tipo().letra);
    grava();
    // Once switched off, no job is left, and the kind's number column is cleared when it has one.
    EXPECT_TRUE(jobs().empty());
    if (tipo().colunaNumero) {
        EXPECT_TRUE(gravado(empresa(), tipo().colunaNumero).isNull());
    }
}

// Two cases per kind, one editing and one inserting.
std::vector<CasoTipo> todosOsCasos() {
    std::vector<CasoTipo> casos;
    for (const TipoJob& tipo : TiposJob()) {
        casos.push_back({tipo.letra, false});
        casos.push_back({tipo.letra, true});
    }
    return casos;
}

// Test names are the letter and the mode, for example T_insercao.
INSTANTIATE_TEST_SUITE_P(Tipos, TipoJobTest, ::testing::ValuesIn(todosOsCasos()),
                         [](const auto& info) {
                             return std::string(1, info.param.letra) +
                                    (info.param.insercao ? "_insercao" : "_alteracao");
                         });

// Punctuality (T) as the shared kind: companies 1, 2 and kEmpresaNova end on one job number, and
// the job lasts until the last company switches it off.
TEST_F(JobsTest, ASharedJobFollowsTheCompaniesThatUseIt) {
    const char* numero = "NUMERO_JOB_PONTUALIDADE";
    const char* hora = "HR_EXECUCAO_JOB_PONTUALIDADE";
    altera(1);
    ligaJob(registro(), 'T', "07:00");
    grava();
    const std::int64_t primeiro = gravado(1, numero).toInt();

    {  // The same time: no question, the same job.
        BoxAnswers respostas({QMessageBox::Yes});
        altera(2);
        ligaJob(registro(), 'T', "07:00");
        grava();
        // No box appears at all when the time matches the existing job.
        EXPECT_TRUE(respostas.texts().empty());
        EXPECT_EQ(gravado(2, numero).toInt(), primeiro);
    }

    const auto antes = jobs();
    {  // Another time asks; No stops the save and touches nothing.
        BoxAnswers respostas({QMessageBox::No});
        altera(2);
        ligaJob(registro(), 'T', "09:00");
        // Answering No ends the save with SilentAbort; descarta then drops the record left in
        // edit, and the job list and company 1's hour stay as they were.
        EXPECT_THROW(grava(), db::SilentAbort);
        ASSERT_EQ(respostas.texts().size(), 1u);
        // The question quotes the existing job's time, followed by two spaces before the comma.
        EXPECT_EQ(respostas.texts()[0].toStdString(),
                  "Atenção! Já existe um outro JOB cadastrado no horário: 07:00  , deseja "
                  "realmente alterar o horário do JOB?");
        descarta();
        EXPECT_EQ(jobs(), antes);
        EXPECT_NEAR(gravado(1, hora).toDouble(), 7 / 24.0, 1e-9);
    }

    {  // Yes moves the job for every company: a new job at the new time, one number for all.
        BoxAnswers respostas({QMessageBox::Yes});
        altera(2);
        ligaJob(registro(), 'T', "09:00");
        grava();
        EXPECT_EQ(respostas.texts().size(), 1u);
    }
    const std::int64_t segundo = gravado(2, numero).toInt();
    // Moving replaces the job: the old number is gone, the new job runs tomorrow at 09:00, and
    // company 1's row carries the new number and hour.
    EXPECT_NE(segundo, primeiro);
    EXPECT_FALSE(job(primeiro));
    ASSERT_TRUE(job(segundo));
    EXPECT_EQ(dataHora(job(segundo)->proximaExecucao), dataHora(amanhaAs(9, 0)));
    EXPECT_EQ(gravado(1, numero).toInt(), segundo);
    EXPECT_NEAR(gravado(1, hora).toDouble(), 9 / 24.0, 1e-9);

    {  // Yes while inserting moves it too.
        // An inserted record at another time is asked too, and moves every company's job to 10:15.
        BoxAnswers respostas({QMessageBox::Yes});
        insere(kEmpresaNova);
        ligaJob(registro(), 'T', "10:15");
        grava();
        EXPECT_EQ(respostas.texts().size(), 1u);
    }
    const std::int64_t terceiro = gravado(kEmpresaNova, numero).toInt();
    EXPECT_FALSE(job(segundo));
    ASSERT_TRUE(job(terceiro));
    EXPECT_EQ(dataHora(job(terceiro)->proximaExecucao), dataHora(amanhaAs(10, 15)));
    for (int empresa : {1, 2}) EXPECT_EQ(gravado(empresa, numero).toInt(), terceiro);
    EXPECT_TRUE(numerosSemJob().empty());
    EXPECT_EQ(jobs().size(), 1u);

    // Switching off keeps the job while another company still uses it; the last drops it.
    for (int empresa : {1, 2}) {
        // Companies 1 and 2 switch off in turn; the job stays because kEmpresaNova still uses it,
        // while each leaving row's number becomes null.
        altera(empresa);
        desligaJob(registro(), 'T');
        grava();
        EXPECT_TRUE(job(terceiro)) << empresa;
        EXPECT_TRUE(gravado(empresa, numero).isNull());
    }
    altera(kEmpresaNova);
    desligaJob(registro(), 'T');
    grava();
    EXPECT_TRUE(jobs().empty());
}

// A job's number is removed from, or replaced in, every row naming it, not only in the row being
// saved.
TEST_F(JobsTest, NoRowKeepsTheNumberOfADroppedJob) {
    const char* numero = "NUMERO_JOB_INATIVIDADE";
    altera(1);
    ligaJob(registro(), 'I', "07:00");
    grava();
    const std::int64_t primeiro = gravado(1, numero).toInt();
    // Company 3 has the routine off but its row still names the job.
    exec("UPDATE korva_ven.parametros SET NUMERO_JOB_INATIVIDADE = :J WHERE CODIGO_EMPRESA = 3",
         {{"J", db::Value(primeiro)}});

    // Company 3's row, set above with a direct UPDATE, names the job without using it; moving
    // company 1's job still repoints that row to the new number.
    altera(1);
    ligaJob(registro(), 'I', "08:00");
    grava();
    const std::int64_t segundo = gravado(1, numero).toInt();
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(gravado(3, numero).toInt(), segundo);

    altera(1);
    desligaJob(registro(), 'I');
    grava();
    EXPECT_TRUE(jobs().empty());
    // Switching off clears company 3's number too.
    EXPECT_TRUE(gravado(3, numero).isNull());
    EXPECT_TRUE(numerosSemJob().empty());
}

// The order-cancellation kind (P) asks with its own wording; its expected text differs from the
// punctuality one and is matched exactly.
TEST_F(JobsTest, TheOrderCancellationQuestionHasItsOwnEnding) {
    altera(1);
    ligaJob(registro(), 'P', "06:00");
    grava();
    BoxAnswers respostas({QMessageBox::No});
    altera(2);
    ligaJob(registro(), 'P', "06:30");
    EXPECT_THROW(grava(), db::SilentAbort);
    ASSERT_EQ(respostas.texts().size(), 1u);
    EXPECT_EQ(respostas.texts()[0].toStdString(),
              "Atenção! Já existe um outro JOB cadastrado no horário: 06:00  , desejá realmente "
              "alterar o horário do JOB?");
}

TEST_F(JobsTest, AnExposureNumberThatIsNotTheCompanysOwnIsNeverDropped) {
    // Company 2's exposure job; company 1's record names its number (left over, say, by a
    // save that was rolled back).
    altera(2);
    ligaJob(registro(), 'E', "05:00");
    grava();
    const std::int64_t daOutra = gravado(2, "NUMERO_JOB_MAIOR_EXPOSICAO").toInt();
    altera(1);
    ligaJob(registro(), 'E', "06:00");
    // Company 1 is saved with company 2's exposure number forced into its record.
    registro().FieldByName("NUMERO_JOB_MAIOR_EXPOSICAO").SetAsInteger(daOutra);
    grava();
    const std::int64_t propria = gravado(1, "NUMERO_JOB_MAIOR_EXPOSICAO").toInt();
    // Company 1 gets a job of its own, and company 2's job keeps its 05:00 schedule.
    EXPECT_NE(propria, daOutra);
    ASSERT_TRUE(job(daOutra));
    EXPECT_EQ(dataHora(job(daOutra)->proximaExecucao), dataHora(amanhaAs(5, 0)));
    EXPECT_EQ(dataHora(job(propria)->proximaExecucao), dataHora(amanhaAs(6, 0)));
}

// A named way to make the save stop, and the single message it must show.
struct CasoParada {
    const char* nome;
    std::function<void(db::Query&)> prepara;
    const char* mensagem;
};

void PrintTo(const CasoParada& caso, std::ostream* os) {
    *os << caso.nome;
}

class ParadaTest : public JobsTest, public ::testing::WithParamInterface<CasoParada> {};

// Jobs created earlier in the same save are undone with it.
TEST_P(ParadaTest, AStoppedSaveLeavesTheJobsAsTheyWere) {
    // Company 2's M job gives the snapshot a job that each stopped save must leave untouched.
    altera(2);
    ligaJob(registro(), 'M', "03:00");
    grava();
    const auto antes = jobs();
    const db::Value horaAntes = gravado(1, "HR_EXECUCAO_JOB_CANCEL_PEDIDO");

    BoxAnswers respostas({QMessageBox::Ok});
    altera(1);
    // N and P are switched on first, so the stop comes in a save that also schedules jobs.
    ligaJob(registro(), 'N', "07:00");
    ligaJob(registro(), 'P', "07:00");
    GetParam().prepara(registro());
    EXPECT_THROW(grava(), db::SilentAbort);
    ASSERT_EQ(respostas.texts().size(), 1u);
    EXPECT_EQ(respostas.texts()[0].toStdString(), GetParam().mensagem);
    // No job is created, moved or dropped, company 1's stored order-cancellation hour is
    // unchanged, and the record stays in edit.
    EXPECT_EQ(jobs(), antes);
    EXPECT_EQ(gravado(1, "HR_EXECUCAO_JOB_CANCEL_PEDIDO"), horaAntes);
    EXPECT_EQ(registro().State(), db::DataSetState::Edit);
}

// Each case breaks one rule: punctuality on without an hour, a zero auto-text id, an hour of
// 25:00, exposure on without an hour, and a routine text with a statement appended.
const CasoParada kParadas[] = {
    {"HoraObrigatoria",
     [](db::Query& r) {
         // Switched on, with both the hour text and its fraction cleared.
         r.FieldByName("ATIVA_POLITICA_PONTUALIDADE").SetAsInteger(1);
         r.FieldByName("DESC_HR_EXECUCAO_PONTUALIDADE").Clear();
         r.FieldByName("HR_EXECUCAO_JOB_PONTUALIDADE").Clear();
     },
     "É necessário informar o horário para o JOB de Pontualidade! Verifique a Bloqueio / "
     "Desbloqueio."},
    {"AutoTexto", [](db::Query& r) { r.FieldByName("ID_AUTO_TEXTO").SetAsInteger(0); },
     "É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."},
    {"HoraInvalida", [](db::Query& r) { ligaJob(r, 'M', "25:00"); },
     "Atenção! Hora Inválida. Por favor verifique."},
    {"ExposicaoSemHora",
     [](db::Query& r) {
         r.FieldByName("PROCESSA_MAIOR_EXPOSICAO").SetAsInteger(1);
         r.FieldByName("DESC_HR_EXECUCAO_MEC").Clear();
         r.FieldByName("HR_EXECUCAO_MAIOR_EXPOSICAO").Clear();
     },
     "É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique na aba "
     "\"Maior Acúmulo (CISP) / Maior Exposição Cliente\"."},
    {"RotinaQueNaoEUmNome",
     [](db::Query& r) {
         ligaJob(r, 'D', "02:00");
         // Not a routine name, since it carries a semicolon and a second statement.
         r.FieldByName("ROTINA_BLOQUEIO_INADIMPLENCIA")
             .SetAsString("KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA; DELETE FROM KORVA.X");
     },
     "O campo \"Rotina Bloqueio Inadimplência\" (ROTINA_BLOQUEIO_INADIMPLENCIA) deve conter "
     "somente o nome de uma rotina: ROTINA, ESQUEMA.ROTINA ou ESQUEMA.PACOTE.ROTINA (letras, "
     "números, _, $ e #). Verifique!"},
};

INSTANTIATE_TEST_SUITE_P(Paradas, ParadaTest, ::testing::ValuesIn(kParadas),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
