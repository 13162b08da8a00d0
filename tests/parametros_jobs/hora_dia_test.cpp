// Hours of the day: the text of the hour edits, the fraction the record keeps, the job's
// interval, and the routine names a job may run.

#include "parametros/jobs/hora_dia.h"

#include <gtest/gtest.h>

#include "parametros/jobs/corpo_job.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::parametros::testing {
namespace {

// One case per text: the fraction HoraParaFracaoDia gives and whether HoraValida accepts it. The
// two are checked separately, so a text can convert to a number and still be invalid.
struct CasoHora {
    const char* texto;
    double fracao;
    bool valida;
};

TEST(HoraParaFracaoDiaTest, TextToFractionAndValidity) {
    // "24:00" converts to 1.0 and "12:60" to 0.5 + 60/1440, yet both are refused; blanks, letters,
    // an empty text and a one-digit hour such as "7:30" convert to 0.
    const CasoHora casos[] = {
        {"08:30", 8 / 24.0 + 30 / 1440.0, true},
        {"07:30", 0.3125, true},
        {"00:00", 0.0, true},
        {"23:59", 23 / 24.0 + 59 / 1440.0, true},
        {"", 0.0, false},
        {"__:__", 0.0, false},
        {"ab:cd", 0.0, false},
        {"24:00", 1.0, false},
        {"12:60", 0.5 + 60 / 1440.0, false},
        {"7:30", 0.0, false},
    };
    for (const CasoHora& caso : casos) {
        EXPECT_NEAR(HoraParaFracaoDia(caso.texto), caso.fracao, 1e-12) << caso.texto;
        EXPECT_EQ(HoraValida(caso.texto), caso.valida) << caso.texto;
    }
}

TEST(HoraParaFracaoDiaTest, StoredAndComputedTimesOfAMinuteAreTheSame) {
    // 0.2916666667 is 7/24 cut to ten decimals. HorasDiferem takes it as 07:00, while 07:01, which
    // is 1/1440 ≈ 0.000694 later, differs.
    EXPECT_FALSE(HorasDiferem(0.2916666667, HoraParaFracaoDia("07:00")));
    EXPECT_TRUE(HorasDiferem(HoraParaFracaoDia("07:01"), HoraParaFracaoDia("07:00")));
}

TEST(HoraParaFracaoDiaTest, IntervalWritesTheTimeWithADecimalPoint) {
    // The text is "trunc(SYSDATE) + 1 +  " with two spaces, then the fraction: 7/24 with fifteen
    // significant digits, and 0.5 and 0 with no trailing zeros.
    EXPECT_EQ(IntervaloJob(HoraParaFracaoDia("07:00")), "trunc(SYSDATE) + 1 +  0.291666666666667");
    EXPECT_EQ(IntervaloJob(0.5), "trunc(SYSDATE) + 1 +  0.5");
    EXPECT_EQ(IntervaloJob(0.0), "trunc(SYSDATE) + 1 +  0");
}

TEST(NomeRotinaTest, OnlyARoutineNameIsAccepted) {
    struct Caso {
        const char* nome;
        bool aceito;
    };
    // Accepted names have one to three dot-separated parts of letters, digits, _, $ and #.
    // Refused: four parts, an empty part, a leading digit, and any space, semicolon, parenthesis
    // or "--".
    const Caso casos[] = {
        {"BLOQUEIO", true},
        {"KORVA_FIN.BLOQUEIO", true},
        {"KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA", true},
        {"korva$fin.pkg#1.rotina_2", true},
        {"A.B.C.D", false},
        {"", false},
        {"KORVA_FIN..BLOQUEIO", false},
        {"KORVA_FIN.PKG.BLOQUEIO;", false},
        {"X; EXECUTE IMMEDIATE 'DROP TABLE T'", false},
        {"PKG.ROTINA(1)", false},
        {"1ROTINA", false},
        {"PKG.ROTINA ", false},
        {"PKG.ROTINA--", false},
    };
    for (const Caso& caso : casos) EXPECT_EQ(NomeRotinaValido(caso.nome), caso.aceito) << caso.nome;
}

TEST(CorpoJobTest, BodiesSetTheCompanyWhereTheRoutineNeedsIt) {
    // N and P do not set the company even when given 7; D runs the routine passed in; M and E set
    // the company and call their fixed routines with fixed arguments.
    EXPECT_EQ(CorpoJob(TipoJobDe('N'), 7, {}),
              "BEGIN KORVA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA; COMMIT; END;");
    EXPECT_EQ(CorpoJob(TipoJobDe('P'), 7, {}),
              "BEGIN KORVA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES; COMMIT; END;");
    EXPECT_EQ(CorpoJob(TipoJobDe('D'), 7, "KORVA_FIN.PKG_X.BLOQUEIO"),
              "BEGIN korva.pkg_korva.Set_Empresa(7); KORVA_FIN.PKG_X.BLOQUEIO; COMMIT; END;");
    EXPECT_EQ(CorpoJob(TipoJobDe('M'), 2, {}),
              "BEGIN korva.pkg_korva.Set_Empresa(2); "
              "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, "
              "SYSDATE-1); COMMIT; END;");
    EXPECT_EQ(CorpoJob(TipoJobDe('E'), 2, {}),
              "BEGIN korva.pkg_korva.Set_Empresa(2); "
              "korva_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1); "
              "COMMIT; END;");
}

}  // namespace
}  // namespace korva::parametros::testing
