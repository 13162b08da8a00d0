/*
 * Holds the fixed, ordered table of validation blocks and three ways of walking it. One is a real
 * run of rules and routines. Another runs ahead of the save with the context anticipating. The
 * last is a simulation that only collects the rules' failures.
 */
#include "parametros/validacao/blocos.h"

#include "db/query.h"
#include "parametros/jobs/sincronizacao_jobs.h"
#include "parametros/validacao/interpretador.h"
#include "parametros/validacao/regras.h"

namespace korva::parametros::validacao {

namespace {

const Bloco kBlocos[] = {
    {.ordem = 1,
     .descricao = "Regras gerais, séries, bloqueio, cancelamento, DANFE, recepção, categorias, "
                  "ICMS-ST antecipado e contabilidade",
     .regras = RegrasGerais},
    {.ordem = 2,
     .descricao = "Tabelas de preço, armazenagem, espécies, emitente, layouts, despesas, "
                  "almoxarifado, desconto e entidades ativas",
     .regras = RegrasParceiros},
    {.ordem = 3,
     .descricao = "Jobs da notificação de títulos e do cancelamento automático de pedidos",
     .rotina =
         [](const Contexto& c) {
             // The job routines work on the list screen's queries and receive whether the context
             // is anticipating; rule blocks receive the whole context.
             SincronizaJobsNotificacaoCancelamento(c.Lista(), c.Antecipando());
         }},
    {.ordem = 4, .descricao = "Integração Safe Trace", .regras = RegrasSafeTrace},
    {.ordem = 5,
     .descricao = "Jobs de pontualidade, inatividade, inadimplência, maior acúmulo e maior "
                  "exposição",
     .rotina = [](const Contexto& c) { SincronizaJobsCredito(c.Lista(), c.Antecipando()); }},
    {.ordem = 6,
     .descricao = "Cobrança, pedágio, faturamento, pré-cadastro, Fundeinfra, horários, "
                  "notificações, devolução, conta flex e Multi CT-e",
     .regras = RegrasFinais},
};

}  // namespace

std::span<const Bloco> BlocosValidacao() {
    return kBlocos;
}

void ValidaRegistro(const Contexto& contexto) {
    for (const Bloco& bloco : kBlocos) {
        // A block normally has one of the two; if it has both, its rules run before its routine.
        if (bloco.regras) ExecutaRegras(bloco.regras(), contexto);
        if (bloco.rotina) bloco.rotina(contexto);
    }
}

void PerguntasDaGravacao(db::Query& registro, TelaLista& lista) {
    Contexto contexto(registro, lista);
    // Anticipating makes the context's Executa do nothing, so rules still ask and show but run no
    // SQL command.
    contexto.Antecipa();
    ValidaRegistro(contexto);
}

std::vector<Falha> VerificaRegistro(Contexto& contexto) {
    contexto.Simula();
    std::vector<Falha> falhas;
    // The job blocks only schedule: nothing of them is checked.
    for (const Bloco& bloco : kBlocos) {
        if (bloco.regras) ListaFalhas(bloco.regras(), contexto, falhas);
    }
    return falhas;
}

}  // namespace korva::parametros::validacao
