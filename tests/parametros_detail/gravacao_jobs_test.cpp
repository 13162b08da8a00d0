// "&Grava" on the detail screen brings the scheduled jobs in line with the record, and a
// save the job rules refuse leaves them as they were.

#include <QToolButton>

#include "db/query.h"
#include "detalhe_fixture.h"

namespace korva::parametros::testing {
namespace {

class GravacaoJobsTest : public DetalheTest {
  protected:
    // Counts every row of DBA_JOBS, of any company, so the zero expected after a refused save also
    // requires that no job of any company was scheduled beforehand.
    db::Value jobsAgendados() { return escalar("SELECT COUNT(*) FROM DBA_JOBS"); }
};

TEST_F(GravacaoJobsTest, GravaSchedulesTheJobOfARoutineSwitchedOn) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("ATIVA_POLITICA_PONTUALIDADE", db::Value(1));
    tela.Escreve("DESC_HR_EXECUCAO_PONTUALIDADE", db::Value("07:00"));
    // Created before the click so that it records every message box the save shows; an empty list
    // means the save passed without a warning.
    Caixas caixas;
    tela.B_Grava->click();
    EXPECT_TRUE(caixas.vistas().empty());
    // The screen closes only when the save completed.
    EXPECT_FALSE(tela.isVisible());
    // The save writes the number of the scheduled job back into the company's parameters row; a
    // null there means no job was created.
    const db::Value numero = escalar(
        "SELECT NUMERO_JOB_PONTUALIDADE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1");
    ASSERT_FALSE(numero.isNull());
    // The job's text sets company 1 before calling the routine and commits its own work.
    EXPECT_EQ(escalar("SELECT WHAT FROM DBA_JOBS WHERE JOB = " + std::to_string(numero.toInt())),
              db::Value("BEGIN korva.pkg_korva.Set_Empresa(1); "
                        "korva_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; "
                        "COMMIT; END;"));
}

TEST_F(GravacaoJobsTest, ARefusedRoutineNameStopsTheSaveAndSchedulesNothing) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("CANCELAR_AUT_PEDIDOS", db::Value(1));
    tela.Escreve("DESC_HR_EXECUCAO_CANCEL_PED", db::Value("06:00"));
    tela.Escreve("PROCESSA_BLOQUEIO_AUTOMATICO", db::Value(1));
    tela.Escreve("DESC_HR_EXECUCAO_INADIMPLE", db::Value("06:00"));
    // A second statement after the name, which the routine-name rule refuses.
    tela.Escreve("ROTINA_BLOQUEIO_INADIMPLENCIA", db::Value("PKG.ROTINA; COMMIT"));
    Caixas caixas;
    tela.B_Grava->click();
    // Exactly one box, the refusal of this field.
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
    EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
              "O campo \"Rotina Bloqueio Inadimplência\" (ROTINA_BLOQUEIO_INADIMPLENCIA) deve "
              "conter somente o nome de uma rotina: ROTINA, ESQUEMA.ROTINA ou "
              "ESQUEMA.PACOTE.ROTINA (letras, números, _, $ e #). Verifique!");
    // The refusal leaves the screen open with the record still in Edit, so the user can correct
    // the field.
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    // The two routines switched on with valid names were not scheduled either: the rule refuses
    // before any job is written.
    EXPECT_EQ(jobsAgendados(), db::Value(0));
}

}  // namespace
}  // namespace korva::parametros::testing
