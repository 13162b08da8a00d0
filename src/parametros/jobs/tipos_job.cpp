/*
 * Holds the seven job kinds and the seven hour edits as static tables, and answers lookups over
 * them. TiposJob and EdicoesHora return whole tables as spans in declaration order. TipoJobDe
 * finds a kind by its letter, and EdicaoHoraDe finds an edit by its objectName. The tables live
 * for the whole program, so the references, spans and pointers handed out stay valid. Each edit
 * repeats the text and time columns of the kind with its tipoJob letter, so the two tables must be
 * changed together.
 */
#include "parametros/jobs/tipos_job.h"

#include <cstring>
#include <stdexcept>

#include "parametros/registro/telas.h"

namespace korva::parametros {

namespace {

// Endings of the question about another company's time. P uses kFimPedido; T, I, D and M use
// kFimCredito; N and E ask no question and hold nullptr.
constexpr const char* kFimPedido = "  , desejá realmente alterar o horário do JOB?";
constexpr const char* kFimCredito = "  , deseja realmente alterar o horário do JOB?";

const TipoJob kTipos[] = {
    {.letra = 'N',
     .posse = PosseJob::NumeroFixo,
     .colunaLigada = "NOTIFICAR_TITULO_VENCENDO",
     .colunaTexto = "DESC_HORA_NOTIF_LEMBRETE_TIT",
     .colunaHora = "HORA_NOTIFICACAO_LEMBRETE_TIT",
     .colunaNumero = nullptr,
     .rotina = "KORVA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA",
     .argumentos = "",
     .colunaRotina = nullptr,
     .rotuloRotina = nullptr,
     .comEmpresa = false,
     .horaExigida = HoraExigida::SeNulaOuZero,
     .avisoHora = "É necessário informar o horário da notificação! Verifique a Aba Lembrete "
                  "Vencimento.",
     .fimPergunta = nullptr,
     .atualizacaoOutras = &TelaLista::Q_AtualizaParametrosNotificacao},
    {.letra = 'P',
     .posse = PosseJob::Compartilhado,
     .colunaLigada = "CANCELAR_AUT_PEDIDOS",
     .colunaTexto = "DESC_HR_EXECUCAO_CANCEL_PED",
     .colunaHora = "HR_EXECUCAO_JOB_CANCEL_PEDIDO",
     .colunaNumero = "NUMERO_JOB_CANCEL_PEDIDO",
     .rotina = "KORVA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES",
     .argumentos = "",
     .colunaRotina = nullptr,
     .rotuloRotina = nullptr,
     .comEmpresa = false,
     .horaExigida = HoraExigida::SeNulaOuZero,
     .avisoHora = "É necessário informar o horário para o cancelamento dos pedidos! Verifique a "
                  "Aba Pedido.",
     .fimPergunta = kFimPedido,
     .atualizacaoOutras = &TelaLista::Q_AtualizaParametrosCancelamento},
    {.letra = 'T',
     .posse = PosseJob::Compartilhado,
     .colunaLigada = "ATIVA_POLITICA_PONTUALIDADE",
     .colunaTexto = "DESC_HR_EXECUCAO_PONTUALIDADE",
     .colunaHora = "HR_EXECUCAO_JOB_PONTUALIDADE",
     .colunaNumero = "NUMERO_JOB_PONTUALIDADE",
     .rotina = "korva_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente",
     .argumentos = "",
     .colunaRotina = nullptr,
     .rotuloRotina = nullptr,
     .comEmpresa = true,
     .horaExigida = HoraExigida::SeNula,
     .avisoHora = "É necessário informar o horário para o JOB de Pontualidade! Verifique a "
                  "Bloqueio / Desbloqueio.",
     .fimPergunta = kFimCredito,
     .atualizacaoOutras = &TelaLista::Q_AtualizaParametroPontualidade},
    {.letra = 'I',
     .posse = PosseJob::Compartilhado,
     .colunaLigada = "PROCESSA_BLOQUEIO_INATIVIDADE",
     .colunaTexto = "DESC_HR_EXECUCAO_INATIVIDADE",
     .colunaHora = "HORA_BLOQUEIO_INATIVIDADE",
     .colunaNumero = "NUMERO_JOB_INATIVIDADE",
     .rotina = "korva_fin.pkg_cliente.bloqueio_inatividade",
     .argumentos = "",
     .colunaRotina = nullptr,
     .rotuloRotina = nullptr,
     .comEmpresa = true,
     .horaExigida = HoraExigida::Nunca,
     .avisoHora = nullptr,
     .fimPergunta = kFimCredito,
     .atualizacaoOutras = &TelaLista::Q_AtualizaParametroInatividade},
    {.letra = 'D',
     .posse = PosseJob::Compartilhado,
     .colunaLigada = "PROCESSA_BLOQUEIO_AUTOMATICO",
     .colunaTexto = "DESC_HR_EXECUCAO_INADIMPLE",
     .colunaHora = "HORA_BLOQUEIO_INADIMPLENCIA",
     .colunaNumero = "NUMERO_JOB_INADIMPLENCIA",
     .rotina = nullptr,
     .argumentos = "",
     .colunaRotina = "ROTINA_BLOQUEIO_INADIMPLENCIA",
     .rotuloRotina = "Rotina Bloqueio Inadimplência",
     .comEmpresa = true,
     .horaExigida = HoraExigida::SeNula,
     .avisoHora = "É necessário informar o horário para o JOB de Inadimplência! Verifique a "
                  "Bloqueio / Desbloqueio.",
     .fimPergunta = kFimCredito,
     .atualizacaoOutras = &TelaLista::Q_AtualizaParametroInadimplencia},
    {.letra = 'M',
     .posse = PosseJob::Compartilhado,
     .colunaLigada = "PROCESSA_MAIOR_ACUMULO",
     .colunaTexto = "DESC_HR_EXECUCAO_MAC",
     .colunaHora = "HR_EXECUCAO_MAIOR_ACUMULO",
     .colunaNumero = "NUMERO_JOB_MAIOR_ACUMULO",
     .rotina = "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE",
     .argumentos = "(0, SYSDATE-1, SYSDATE-1)",
     .colunaRotina = nullptr,
     .rotuloRotina = nullptr,
     .comEmpresa = true,
     .horaExigida = HoraExigida::Nunca,
     .avisoHora = nullptr,
     .fimPergunta = kFimCredito,
     .atualizacaoOutras = &TelaLista::Q_AtualizaParametroMaiorAcumulo},
    {.letra = 'E',
     .posse = PosseJob::DaEmpresa,
     .colunaLigada = "PROCESSA_MAIOR_EXPOSICAO",
     .colunaTexto = "DESC_HR_EXECUCAO_MEC",
     .colunaHora = "HR_EXECUCAO_MAIOR_EXPOSICAO",
     .colunaNumero = "NUMERO_JOB_MAIOR_EXPOSICAO",
     .rotina = "korva_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao",
     .argumentos = "(0, SYSDATE-1)",
     .colunaRotina = nullptr,
     .rotuloRotina = nullptr,
     .comEmpresa = true,
     .horaExigida = HoraExigida::SeNula,
     .avisoHora = "É necessário informar o horário para o JOB de Maior Exposição Cliente! "
                  "Verifique na aba \"Maior Acúmulo (CISP) / Maior Exposição Cliente\".",
     .fimPergunta = nullptr,
     .atualizacaoOutras = nullptr},
};

// Page paths shared by several edits: three edits sit on Bloqueio / Desbloqueio and two on Maior
// Acúmulo / Maior Exposição.
constexpr const char* kCreditoBloqueio = "Crédito e Cobrança › Bloqueio / Desbloqueio Cliente";
constexpr const char* kCreditoMaior =
    "Crédito e Cobrança › Maior Acúmulo (CISP) / Maior Exposição Cliente";

// There is one edit per job kind, in the same N, P, T, I, D, M, E order. objectName is the key
// EdicaoHoraDe matches, and it returns the first hit, so names must stay unique in this table.
const EdicaoHora kEdicoes[] = {
    {.pagina = "Crédito e Cobrança › Lembrete Vencimento",
     .objectName = "edtHoraLembreteTitulo",
     .colunaTexto = "DESC_HORA_NOTIF_LEMBRETE_TIT",
     .colunaHora = "HORA_NOTIFICACAO_LEMBRETE_TIT",
     .tipoJob = 'N'},
    {.pagina = "Pedido › Cancelamento Pedido",
     .objectName = "edtHorarioCancelamentoPedido",
     .colunaTexto = "DESC_HR_EXECUCAO_CANCEL_PED",
     .colunaHora = "HR_EXECUCAO_JOB_CANCEL_PEDIDO",
     .tipoJob = 'P'},
    {.pagina = kCreditoBloqueio,
     .objectName = "edtHoraPontualidade",
     .colunaTexto = "DESC_HR_EXECUCAO_PONTUALIDADE",
     .colunaHora = "HR_EXECUCAO_JOB_PONTUALIDADE",
     .tipoJob = 'T'},
    {.pagina = kCreditoBloqueio,
     .objectName = "edtHoraInatividade",
     .colunaTexto = "DESC_HR_EXECUCAO_INATIVIDADE",
     .colunaHora = "HORA_BLOQUEIO_INATIVIDADE",
     .tipoJob = 'I'},
    {.pagina = kCreditoBloqueio,
     .objectName = "edtHoraInadimplencia",
     .colunaTexto = "DESC_HR_EXECUCAO_INADIMPLE",
     .colunaHora = "HORA_BLOQUEIO_INADIMPLENCIA",
     .tipoJob = 'D'},
    {.pagina = kCreditoMaior,
     .objectName = "edtHrExec",
     .colunaTexto = "DESC_HR_EXECUCAO_MAC",
     .colunaHora = "HR_EXECUCAO_MAIOR_ACUMULO",
     .tipoJob = 'M'},
    {.pagina = kCreditoMaior,
     .objectName = "edtHrExecMEC",
     .colunaTexto = "DESC_HR_EXECUCAO_MEC",
     .colunaHora = "HR_EXECUCAO_MAIOR_EXPOSICAO",
     .tipoJob = 'E'},
};

}  // namespace

// The span covers the whole static array of seven kinds and stays valid for the life of the
// program.
std::span<const TipoJob> TiposJob() {
    return kTipos;
}

// Linear search over the seven kinds. An unknown letter is a programming error and throws
// std::logic_error with the letter appended; for example, 'X' gives "tipo de job desconhecido: X".
const TipoJob& TipoJobDe(char letra) {
    for (const TipoJob& tipo : kTipos) {
        if (tipo.letra == letra) return tipo;
    }
    throw std::logic_error(std::string("tipo de job desconhecido: ") + letra);
}

// Same as TiposJob, for the seven hour edits.
std::span<const EdicaoHora> EdicoesHora() {
    return kEdicoes;
}

// Compares C strings with strcmp, so objectName must point to a terminated string. Returns the
// address inside the static table, or nullptr when no hour edit has that name, such as for any
// other control of a page.
const EdicaoHora* EdicaoHoraDe(const char* objectName) {
    for (const EdicaoHora& edicao : kEdicoes) {
        if (std::strcmp(edicao.objectName, objectName) == 0) return &edicao;
    }
    return nullptr;
}

}  // namespace korva::parametros
