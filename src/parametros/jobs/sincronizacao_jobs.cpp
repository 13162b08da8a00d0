#include "parametros/jobs/sincronizacao_jobs.h"

#include <optional>
#include <string>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/message_box.h"
#include "parametros/jobs/chamadas_job.h"
#include "parametros/jobs/corpo_job.h"
#include "parametros/jobs/hora_dia.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/registro/telas.h"

namespace korva::parametros {

namespace {

constexpr const char* kAvisoAutoTexto =
    "É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento.";
constexpr const char* kPerguntaHorario = "Atenção! Já existe um outro JOB cadastrado no horário: ";

// The record being posted and where its jobs live.
struct Contexto {
    TelaLista& lista;
    db::Query& registro;
    db::Connection& conexao;
    std::int64_t empresa;
    // A record not yet in the database: being inserted, or inserted by a save that failed
    // and put back into edit.
    bool inserindo;
    // Ahead of the save: checks and questions only.
    bool soPerguntas;

    db::Field& campo(const char* nome) const { return registro.FieldByName(nome); }
    bool ligado(const TipoJob& tipo) const { return campo(tipo.colunaLigada).AsInteger() == 1; }
    double hora(const TipoJob& tipo) const { return campo(tipo.colunaHora).AsFloat(); }
    // The time when editing began; 0 when inserting or when it had none.
    double horaAnterior(const TipoJob& tipo) const {
        if (inserindo) return 0.0;
        const db::Value antes = campo(tipo.colunaHora).OldValue();
        return antes.isNull() ? 0.0 : antes.toDouble();
    }
};

Contexto contextoDe(TelaLista& lista, bool soPerguntas) {
    db::Query& registro = lista.Registro();
    const bool inserindo = registro.State() == db::DataSetState::Insert ||
                           registro.RowUpdateStatus() == db::UpdateStatus::Inserted;
    return {lista,
            registro,
            *registro.GetConnection(),
            registro.FieldByName("CODIGO_EMPRESA").AsInteger(),
            inserindo,
            soPerguntas};
}

[[noreturn]] void avisaEPara(const char* texto) {
    framework::MensagemAviso(QString::fromUtf8(texto));
    db::Abort();
}

// The time typed as text wins over the stored fraction.
void acertaHora(const Contexto& c, const TipoJob& tipo) {
    const std::string texto = c.campo(tipo.colunaTexto).AsString();
    if (!texto.empty() && !HoraValida(texto)) {
        avisaEPara("Atenção! Hora Inválida. Por favor verifique.");
    }
    const double fracao = HoraParaFracaoDia(texto);
    if (HorasDiferem(fracao, c.hora(tipo))) c.campo(tipo.colunaHora).SetAsFloat(fracao);
}

void exigeHora(const Contexto& c, const TipoJob& tipo) {
    const db::Field& hora = c.campo(tipo.colunaHora);
    const bool falta = (tipo.horaExigida == HoraExigida::SeNula && hora.IsNull()) ||
                       (tipo.horaExigida == HoraExigida::SeNulaOuZero && hora.AsFloat() == 0.0);
    if (falta) avisaEPara(tipo.avisoHora);
}

// The routine the job of that kind runs, named by the record: only a routine name may reach
// the job's code.
std::string rotinaDoRegistro(const Contexto& c, const TipoJob& tipo) {
    if (!tipo.colunaRotina) return {};
    const db::Field& campo = c.campo(tipo.colunaRotina);
    const std::string rotina = campo.IsNull() ? kRotinaInadimplenciaPadrao : campo.AsString();
    if (!NomeRotinaValido(rotina)) {
        framework::MensagemErro(QString::fromStdString(MensagemNomeRotinaInvalido(tipo)));
        db::Abort();
    }
    return rotina;
}

// Checked before any job is touched, so that a refused name schedules nothing.
void validaRotinas(const Contexto& c) {
    for (const TipoJob& tipo : TiposJob()) {
        if (tipo.colunaRotina && c.ligado(tipo)) rotinaDoRegistro(c, tipo);
    }
}

struct OutraEmpresa {
    double hora;
    std::string horaTexto;
};

// The first other company that switches the kind on (Q_ValidaJob).
std::optional<OutraEmpresa> outraEmpresa(const Contexto& c, const TipoJob& tipo) {
    db::Query& consulta = c.lista.Q_ValidaJob;
    consulta.Close();
    consulta.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(c.empresa));
    consulta.ParamByName("TIPO").SetAsString(std::string(1, tipo.letra));
    consulta.Open();
    std::optional<OutraEmpresa> outra;
    if (!consulta.IsEmpty()) {
        outra = OutraEmpresa{consulta.FieldByName("HORARIO_JOB").AsFloat(),
                             consulta.FieldByName("DESC_HR_EXECUCAO_CANCEL_PED").AsString()};
    }
    consulta.Close();
    return outra;
}

// Every other company that switches the kind on takes the time and the job number.
void atualizaOutras(const Contexto& c, const TipoJob& tipo, double hora,
                    std::optional<std::int64_t> numero) {
    db::Query& atualizacao = c.lista.*tipo.atualizacaoOutras;
    atualizacao.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(c.empresa));
    atualizacao.ParamByName("HORA").SetAsFloat(hora);
    if (numero) atualizacao.ParamByName("NUMERO_JOB").SetAsFloat(static_cast<double>(*numero));
    atualizacao.ExecSQL();
}

void criaJob(const Contexto& c, const TipoJob& tipo, std::int64_t numero) {
    const AgendaJob agenda = AgendaDoJob(c.conexao, c.hora(tipo));
    CriaJob(c.conexao, tipo, numero, agenda, CorpoJob(tipo, c.empresa, rotinaDoRegistro(c, tipo)));
}

// The due-title notice: one job of a fixed number for every company.
void sincronizaNotificacao(const Contexto& c) {
    const TipoJob& tipo = TipoJobDe('N');
    const bool ligado = c.ligado(tipo);
    if (ligado) {
        acertaHora(c, tipo);
        if (c.campo("ID_AUTO_TEXTO").AsInteger() == 0) avisaEPara(kAvisoAutoTexto);
        exigeHora(c, tipo);
    }
    if (c.soPerguntas) return;
    bool existe = JobExiste(c.conexao, kNumeroJobNotificacao);
    // Inserting, the job's time is that of the other companies, which this one changes.
    const bool horaMudou = c.inserindo || HorasDiferem(c.hora(tipo), c.horaAnterior(tipo));
    if (existe && ligado && horaMudou) {
        atualizaOutras(c, tipo, c.hora(tipo), std::nullopt);
        RemoveJob(c.conexao, kNumeroJobNotificacao);
        existe = false;
    }
    if (!existe && ligado) {
        criaJob(c, tipo, kNumeroJobNotificacao);
    } else if (existe && !ligado && !outraEmpresa(c, tipo)) {
        RemoveJob(c.conexao, kNumeroJobNotificacao);
    }
}

// A routine of one job for every company that switches it on (P, T, I, D, M).
void sincronizaCompartilhado(const Contexto& c, const TipoJob& tipo) {
    const bool ligado = c.ligado(tipo);
    if (ligado) {
        acertaHora(c, tipo);
        exigeHora(c, tipo);
    }
    const double hora = c.hora(tipo);
    const auto outra = outraEmpresa(c, tipo);
    bool confirmouOutroHorario = false;
    if (outra && ligado && HorasDiferem(hora, outra->hora)) {
        const QString pergunta = QString::fromUtf8(kPerguntaHorario) +
                                 QString::fromStdString(outra->horaTexto) +
                                 QString::fromUtf8(tipo.fimPergunta);
        if (framework::Confirma(pergunta) != QMessageBox::Yes) db::Abort();
        confirmouOutroHorario = true;
    }
    if (c.soPerguntas) return;
    db::Field& numero = c.campo(tipo.colunaNumero);
    if (!ligado) {
        // The last company to switch the routine off drops its job: the one its stored row
        // names, never a number a rolled-back save left in the record.
        const auto atual = c.inserindo ? std::nullopt : NumeroGravado(c.conexao, tipo, c.empresa);
        if (atual && *atual != 0 && !outra && JobExiste(c.conexao, *atual)) {
            RemoveJob(c.conexao, *atual);
            TrocaNumeroJob(c.conexao, tipo, c.empresa, *atual, std::nullopt);
        }
        numero.Clear();
        return;
    }

    const std::optional<std::int64_t> existente = JobDoTipo(c.conexao, tipo);
    // The job moves when its time changes: another company's time the user agreed to
    // replace, or, with no other company on it, this company's own time.
    const bool movido =
        existente && (confirmouOutroHorario ||
                      (!outra && (c.inserindo || HorasDiferem(c.horaAnterior(tipo), hora))));
    if (existente && !movido) {
        if (c.inserindo) atualizaOutras(c, tipo, hora, *existente);
        numero.SetAsFloat(static_cast<double>(*existente));
        return;
    }
    // A new number, drawn before the old job goes so that it is never the dropped one.
    const std::int64_t novo = ProximoNumeroJob(c.conexao);
    if (movido) RemoveJob(c.conexao, *existente);
    criaJob(c, tipo, novo);
    atualizaOutras(c, tipo, hora, novo);
    if (movido) TrocaNumeroJob(c.conexao, tipo, c.empresa, *existente, novo);
    numero.SetAsFloat(static_cast<double>(novo));
}

bool doRegistroGravado(const Contexto& c, const TipoJob& tipo, std::int64_t numero) {
    if (c.inserindo) return false;
    return NumeroGravado(c.conexao, tipo, c.empresa) == numero;
}

// The largest exposure: one job per company, created anew by every save that has it on.
void sincronizaMaiorExposicao(const Contexto& c) {
    const TipoJob& tipo = TipoJobDe('E');
    db::Field& numero = c.campo(tipo.colunaNumero);
    std::optional<std::int64_t> atual;
    if (numero.AsInteger() > 0) atual = numero.AsInteger();
    // Only the job this company's stored row holds is its own: a number left in the record
    // by a save that was rolled back may meanwhile belong to someone else.
    const bool proprio =
        atual && JobExiste(c.conexao, *atual) && doRegistroGravado(c, tipo, *atual);
    if (!c.ligado(tipo)) {
        if (proprio && !c.soPerguntas) {
            RemoveJob(c.conexao, *atual);
            numero.Clear();
            c.campo(tipo.colunaHora).Clear();
        }
        return;
    }
    acertaHora(c, tipo);
    exigeHora(c, tipo);
    if (c.soPerguntas) return;
    if (proprio) {
        RemoveJobMaiorExposicao(c.conexao, *atual);
    } else if (atual && JobExiste(c.conexao, *atual)) {
        atual.reset();
    }
    const std::int64_t job = atual ? *atual : ProximoNumeroJob(c.conexao);
    const AgendaJob agenda = AgendaDoJob(c.conexao, c.hora(tipo));
    CriaJob(c.conexao, tipo, job, agenda, CorpoJob(tipo, c.empresa, {}));
    numero.SetAsFloat(static_cast<double>(job));
    c.campo("DESC_PROXIMA_EXEC_MEC").SetAsDateTime(agenda.proximaExecucao);
}

}  // namespace

void SincronizaJobsNotificacaoCancelamento(TelaLista& lista, bool soPerguntas) {
    const Contexto c = contextoDe(lista, soPerguntas);
    validaRotinas(c);
    if (!soPerguntas) ReservaNumerosJob(c.conexao);
    sincronizaNotificacao(c);
    sincronizaCompartilhado(c, TipoJobDe('P'));
}

void SincronizaJobsCredito(TelaLista& lista, bool soPerguntas) {
    const Contexto c = contextoDe(lista, soPerguntas);
    validaRotinas(c);
    if (!soPerguntas) ReservaNumerosJob(c.conexao);
    for (char letra : {'T', 'I', 'D', 'M'}) sincronizaCompartilhado(c, TipoJobDe(letra));
    sincronizaMaiorExposicao(c);
}

}  // namespace korva::parametros
