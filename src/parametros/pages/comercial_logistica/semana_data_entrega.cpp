/*
 * Writes the delivery-date week table PARAMETROS_DT_ENTREGA_PED for a company. It can create a
 * default general week, copy the general week into an exception version, or delete all versions or
 * a single one. A version is told apart by SEQUENCIAL_REGIAO_VENDA and SEQUENCIAL_LINHA, both NULL
 * for the general one. insere writes each day row with an id from RetornaSequencia, and each
 * public function runs its work through NaTransacao on the connection passed in.
 */
#include "parametros/pages/comercial_logistica/semana_data_entrega.h"

#include <string>
#include <vector>

#include "db/connection.h"
#include "db/query.h"
#include "module/routines.h"
#include "parametros/patterns/transacao.h"

namespace korva::parametros {

namespace {

constexpr const char* kSequencia = "KORVA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED";

constexpr const char* kInsere =
    "INSERT /*PRG#4512*/ INTO KORVA_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, "
    "CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, "
    "SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_LINHA) VALUES (:ID, :CODIGO_EMPRESA, :DIA_SEMANA, "
    ":ATE_HORARIO, :ATE_NUMERO_DIAS, :APOS_HORARIO, :APOS_NUMERO_DIAS, "
    ":SEQUENCIAL_REGIAO_VENDA, :SEQUENCIAL_LINHA)";

// One day row: the day number, the time as a fraction of a day, and the values for ATE_NUMERO_DIAS
// and APOS_NUMERO_DIAS.
struct Dia {
    int diaSemana;
    double horario;
    int ateDias;
    int aposDias;
};

// A key of 0 means no region or line and is written as NULL, so the general version's rows have
// both keys NULL.
db::Value nuloSeZero(int chave) {
    return chave == 0 ? db::Value{} : db::Value(chave);
}

void insere(db::Connection& conexao, int empresa, const Dia& dia, VersaoSemana versao) {
    // The same time is written to ATE_HORARIO and APOS_HORARIO, which is why CopiaSemanaGeral
    // reads only ATE_HORARIO.
    conexao.ExecSQL(kInsere, {{"ID", module::RetornaSequencia(kSequencia)},
                              {"CODIGO_EMPRESA", empresa},
                              {"DIA_SEMANA", dia.diaSemana},
                              {"ATE_HORARIO", dia.horario},
                              {"ATE_NUMERO_DIAS", dia.ateDias},
                              {"APOS_HORARIO", dia.horario},
                              {"APOS_NUMERO_DIAS", dia.aposDias},
                              {"SEQUENCIAL_REGIAO_VENDA", nuloSeZero(versao.regiao)},
                              {"SEQUENCIAL_LINHA", nuloSeZero(versao.linha)}});
}

double hora(int horas, int minutos) {
    // Gives a fraction of a day: hora(17, 0) is 17/24, about 0.7083, and hora(11, 30) is 11/24
    // plus 30/1440, about 0.4792.
    return horas / 24.0 + minutos / 1440.0;
}

}  // namespace

bool CriaSemanaPadrao(db::Connection& conexao, int empresa) {
    bool criada = false;
    NaTransacao(conexao, [&] {
        db::Query existe(&conexao);
        existe.SetSQLText(
            "SELECT /*PRG#4512*/ COUNT(*) QTD FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE "
            "CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_REGIAO_VENDA IS NULL");
        existe.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(empresa));
        existe.Open();
        // Any row with no region counts as an existing general week. The return leaves the lambda
        // with criada still false, so nothing is inserted.
        if (existe.FieldByName("QTD").AsInteger() > 0) return;
        // The default week: days 1 to 6 at 17:00 with 1 and 2 days, and day 7 at 11:00 with 2 and
        // 3 days.
        for (int dia = 1; dia <= 6; ++dia) insere(conexao, empresa, {dia, hora(17, 0), 1, 2}, {});
        insere(conexao, empresa, {7, hora(11, 0), 2, 3}, {});
        criada = true;
    });
    return criada;
}

void CopiaSemanaGeral(db::Connection& conexao, int empresa, VersaoSemana versao) {
    NaTransacao(conexao, [&] {
        db::Query geral(&conexao);
        geral.SetSQLText(
            "SELECT /*PRG#4512*/ DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_NUMERO_DIAS FROM "
            "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
            "SEQUENCIAL_REGIAO_VENDA IS NULL AND SEQUENCIAL_LINHA IS NULL ORDER BY DIA_SEMANA");
        geral.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(empresa));
        geral.Open();
        // All rows are gathered before any insert, so the inserts run only after the read of the
        // general rows has finished.
        std::vector<Dia> dias;
        for (geral.First(); !geral.Eof(); geral.Next()) {
            dias.push_back({static_cast<int>(geral.FieldByName("DIA_SEMANA").AsInteger()),
                            geral.FieldByName("ATE_HORARIO").AsFloat(),
                            static_cast<int>(geral.FieldByName("ATE_NUMERO_DIAS").AsInteger()),
                            static_cast<int>(geral.FieldByName("APOS_NUMERO_DIAS").AsInteger())});
        }
        for (const Dia& dia : dias) insere(conexao, empresa, dia, versao);
    });
}

// Removes every version for the company, the general week included.
void ExcluiSemanas(db::Connection& conexao, int empresa) {
    NaTransacao(conexao, [&] {
        conexao.ExecSQL(
            "DELETE /*PRG#4512*/ FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA",
            {{"CODIGO_EMPRESA", empresa}});
    });
}

void ExcluiVersaoSemana(db::Connection& conexao, int empresa, VersaoSemana versao) {
    NaTransacao(conexao, [&] {
        // The region key wins when both keys are set. With both at 0 nothing is deleted, so this
        // function never removes the general version.
        if (versao.regiao > 0) {
            conexao.ExecSQL(
                "DELETE /*PRG#4512*/ FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE "
                "CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_REGIAO_VENDA = "
                ":SEQUENCIAL_REGIAO_VENDA",
                {{"CODIGO_EMPRESA", empresa}, {"SEQUENCIAL_REGIAO_VENDA", versao.regiao}});
        } else if (versao.linha > 0) {
            conexao.ExecSQL(
                "DELETE /*PRG#4512*/ FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE "
                "CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA",
                {{"CODIGO_EMPRESA", empresa}, {"SEQUENCIAL_LINHA", versao.linha}});
        }
    });
}

}  // namespace korva::parametros
