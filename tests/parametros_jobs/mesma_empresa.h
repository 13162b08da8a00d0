#pragma once

// Two administrators editing the same company, on whichever database the fixture `Base`
// creates: this session holds the writers' lock (as a save does from its start) while another
// process reads the company's record, changes some columns and saves; its save waits, this
// session saves its own change and commits, and then the other one either writes its change on
// top of this one or, when both changed the same column, is refused with the reason.

#include <gtest/gtest.h>

#include <QProcess>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "modal_helpers.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/validacao/sobre_gravado.h"
#include "registro_jobs.h"

namespace korva::parametros::testing {

struct CasoMesmaEmpresa {
    const char* nome;
    // A change of company 1's record saved before both sessions read it; may be empty.
    std::function<void(db::Query&)> antes;
    // This session's change of company 1's record (in edit).
    std::function<void(db::Query&)> primeira;
    // The other process's change: columns and their values (a number, or a text).
    std::vector<std::pair<std::string, std::string>> segunda;
    // The columns both changed; empty when the second save goes through.
    std::string conflito;
    // Company 1's stored values at the end.
    std::vector<std::pair<std::string, double>> gravados;
    // The start of a question the second one is asked (and answers Yes); empty for none.
    std::string pergunta = {};
};

inline void PrintTo(const CasoMesmaEmpresa& caso, std::ostream* os) {
    *os << caso.nome;
}

template <class Base>
class MesmaEmpresa : public Base, public ::testing::WithParamInterface<CasoMesmaEmpresa> {
  protected:
    struct Resultado {
        int saida = -1;
        std::string erro;
        std::string saidaPadrao;  // with the boxes it answered
        bool esperou = false;
    };

    Resultado executa(const CasoMesmaEmpresa& caso) {
        BoxAnswers sim({QMessageBox::Yes});  // moving another company's job, if asked
        if (caso.antes) {
            this->altera(1);
            caso.antes(this->registro());
            this->grava();
        }
        this->altera(1);
        caso.primeira(this->registro());
        db::Connection& conexao = *this->conexao_;
        // The lock a save takes first: the other save has to wait for this one.
        conexao.StartTransaction();
        conexao.ExecSQL("LOCK TABLE KORVA_VEN.PARAMETROS IN EXCLUSIVE MODE");

        QProcess outra;
        QStringList argumentos{QString::fromStdString(this->databasePath_), QStringLiteral("ADMIN"),
                               QString::fromStdString(this->passwords_.at("ADMIN")),
                               QStringLiteral("1"), QStringLiteral("1")};
        for (const auto& [coluna, valor] : caso.segunda) {
            argumentos << QString::fromStdString(coluna + "=" + valor);
        }
        outra.start(QStringLiteral(KORVA_SESSAO_JOBS), argumentos);
        Resultado resultado;
        // Its record read and changed, it saves: it must still be waiting a while later.
        while (!outra.canReadLine() && outra.state() != QProcess::NotRunning) {
            outra.waitForReadyRead(30 * 1000);
        }
        resultado.esperou = !outra.waitForFinished(1500);
        this->grava();  // inside the open transaction, committed at its end
        outra.waitForFinished(60 * 1000);
        resultado.saida = outra.exitCode();
        resultado.erro = QString::fromUtf8(outra.readAllStandardError()).toStdString();
        resultado.saidaPadrao = QString::fromUtf8(outra.readAllStandardOutput()).toStdString();
        return resultado;
    }

    void confere(const CasoMesmaEmpresa& caso, const Resultado& resultado) {
        EXPECT_TRUE(resultado.esperou) << "a segunda gravação não esperou a primeira";
        if (caso.conflito.empty()) {
            EXPECT_EQ(resultado.saida, 0) << resultado.erro;
        } else {
            EXPECT_EQ(resultado.saida, 1);
            EXPECT_NE(resultado.erro.find(std::string(validacao::kAlteradoPorOutroUsuario) +
                                          caso.conflito + "."),
                      std::string::npos)
                << resultado.erro;
        }
        if (!caso.pergunta.empty()) {
            EXPECT_NE(resultado.saidaPadrao.find("caixa: " + caso.pergunta), std::string::npos)
                << resultado.saidaPadrao;
        }
        for (const auto& [coluna, valor] : caso.gravados) {
            EXPECT_NEAR(this->gravado(1, coluna).toDouble(), valor, 1e-9) << coluna;
        }
        // The jobs are those the stored row names, at the row's times.
        EXPECT_TRUE(this->numerosSemJob().empty());
        for (const TipoJob& tipo : TiposJob()) {
            if (!tipo.colunaNumero || this->gravado(1, tipo.colunaLigada).toInt() != 1) continue;
            const auto job = this->job(this->gravado(1, tipo.colunaNumero).toInt());
            ASSERT_TRUE(job) << tipo.letra;
            const double hora = this->gravado(1, tipo.colunaHora).toDouble();
            const double agendada =
                job->proximaExecucao.serial - std::floor(job->proximaExecucao.serial);
            EXPECT_NEAR(agendada, hora, 1e-6) << tipo.letra;
        }
    }
};

inline void percentual(db::Query& registro) {
    registro.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(5.5);
}

inline std::vector<CasoMesmaEmpresa> casosMesmaEmpresa() {
    return {
        {.nome = "OutraColunaGravaPorCima",
         .antes = nullptr,
         .primeira = percentual,
         .segunda = {{"TAXA_ADICIONAL", "12.5"}},
         .conflito = "",
         .gravados = {{"PERCENTUAL_LIMITE_TROCA", 5.5}, {"TAXA_ADICIONAL", 12.5}}},
        // Both changed the same column: the later save's value stands (see sobre_gravado).
        {.nome = "MesmaColunaFicaComASegunda",
         .antes = nullptr,
         .primeira = percentual,
         .segunda = {{"TAXA_ADICIONAL", "12.5"}, {"PERCENTUAL_LIMITE_TROCA", "7.25"}},
         .conflito = "",
         .gravados = {{"PERCENTUAL_LIMITE_TROCA", 7.25}, {"TAXA_ADICIONAL", 12.5}}},
        // The same value both ways is no conflict.
        {.nome = "MesmoValorNaMesmaColunaGrava",
         .antes = nullptr,
         .primeira = percentual,
         .segunda = {{"PERCENTUAL_LIMITE_TROCA", "5.5"}, {"TAXA_ADICIONAL", "12.5"}},
         .conflito = "",
         .gravados = {{"PERCENTUAL_LIMITE_TROCA", 5.5}, {"TAXA_ADICIONAL", 12.5}}},
    };
}

}  // namespace korva::parametros::testing
