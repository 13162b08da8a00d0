/*
 * Builds the "Horário Digitação" sub-page: a rule box and two time edits bound to the detail
 * record, and a list of per-user hour exceptions from USUARIO_EXCECAO_HORARIO with add, change and
 * remove buttons. The list is a GradeCompanheiraLigada whose pre-save checks run ChecaExcecao on
 * each row it writes. Every button goes through comDialogo, which opens
 * TF_ParametrosVendaDetalheExcecoesHorario on the list's data source, runs one action in it and
 * reopens the list afterwards. The rule box enables the edits, buttons and grid through a
 * CaixaHabilitadoraLigada.
 */
#include "parametros/pages/comercial_logistica/pedido_horario_digitacao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_hora_edit.h"
#include "framework/message_box.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes_horario.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// HORARIO_INICIAL and HORARIO_FINAL are fetched as stored numbers for the checks. The grid shows
// the DESC_ columns instead: the first five characters of KORVA.CONVERTE_NUMERO_EM_HORAS applied
// to each, listed in colunasDescricao.
const GradeCompanheira kExcecoesUsuarioPedidos{
    .query = "Q_ExcecoesUsuarioPedidos",
    .sql =
        "SELECT /*PRG#4512*/ U.USUARIO, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(U.HORARIO_INICIAL), "
        "1, 5) DESC_HORARIO_INICIAL, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(U.HORARIO_FINAL), 1, "
        "5) DESC_HORARIO_FINAL, U.ID_USUARIO_EXCECAO_HORARIO, U.CODIGO_EMPRESA, "
        "U.HORARIO_INICIAL, U.HORARIO_FINAL FROM KORVA_VEN.USUARIO_EXCECAO_HORARIO U WHERE "
        "U.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY U.USUARIO",
    .tabela = "KORVA_VEN.USUARIO_EXCECAO_HORARIO",
    .colunaId = "ID_USUARIO_EXCECAO_HORARIO",
    .sequencia = "KORVA_VEN.SQ_USUARIO_EXCECAO_HORARIO",
    .parametroEmpresa = "CODIGO_EMPRESA",
    .colunasDescricao = {"DESC_HORARIO_INICIAL", "DESC_HORARIO_FINAL"},
    .colunas = {{"USUARIO", "Usuário"},
                {"DESC_HORARIO_INICIAL", "Hora Inicial"},
                {"DESC_HORARIO_FINAL", "Hora Final"}},
    .aplicacao = AplicacaoGrade::Imediata};

// Dependents are looked up by object name, so each must match a name set in the constructor.
const CaixaHabilitadora kRegraHorario{
    .caixa = "dbchkAtivaHorario",
    .dependentes = {"cxdbedtHoraInicial", "cxdbedtHoraFinal", "btnIncluiExcecaoHorario",
                    "btnExcluiExcecaoHorario", "btnAlteraExcecaoHorario", "cxgExcecoes"}};

long minutos(const db::Field& hora) {
    return std::lround(hora.AsFloat() * 1440.0);
}

}  // namespace

PedidoHorarioDigitacao::PedidoHorarioDigitacao(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), folha_(folha), registro_(registro) {
    setObjectName(QStringLiteral("PedidoHorarioDigitacao"));
    Q_ExcecoesUsuarioPedidos = new GradeCompanheiraLigada(kExcecoesUsuarioPedidos, registro, this);
    // ChecaExcecao runs before the list writes any row.
    Q_ExcecoesUsuarioPedidos->ChecagensAntesDeGravar = [this](db::Query& q) { ChecaExcecao(q); };
    db::DataSource& fonte = registro.FonteRegistro();

    auto* layout = new QVBoxLayout(&folha);
    dbchkAtivaHorario =
        CriaCaixaMarcar({.coluna = "ATIVA_HORARIO_PEDIDOS",
                         .nome = "dbchkAtivaHorario",
                         .legenda = "Ativar regra de horário para Digitação de Pedidos"},
                        fonte, &folha);
    layout->addWidget(dbchkAtivaHorario);
    auto* horas = new QHBoxLayout;
    // Binds one time edit to a column of the record and adds it, with its label, to the row of
    // hours.
    auto horaEdit = [&](framework::DBHoraEdit*& edit, const char* nome, const char* coluna,
                        const char* legenda) {
        edit = new framework::DBHoraEdit(&folha);
        edit->setObjectName(QString::fromUtf8(nome));
        edit->SetDataSource(&fonte);
        edit->SetDataField(coluna);
        auto* label = new QLabel(QString::fromUtf8(legenda), &folha);
        label->setBuddy(edit);
        horas->addWidget(label);
        horas->addWidget(edit);
        horas->addSpacing(16);
    };
    horaEdit(cxdbedtHoraInicial, "cxdbedtHoraInicial", "HORA_INICIAL", "Hora Inicial");
    horaEdit(cxdbedtHoraFinal, "cxdbedtHoraFinal", "HORA_FINAL", "Hora Final");
    horas->addStretch();
    layout->addLayout(horas);

    auto* excecoes = new QHBoxLayout;
    excecoes->addWidget(Q_ExcecoesUsuarioPedidos->CriaGrade(&folha, QStringLiteral("cxgExcecoes")),
                        1);
    auto* botoes = new QVBoxLayout;
    btnIncluiExcecaoHorario = CriaBotaoAcao("btnIncluiExcecaoHorario", "Inclui Exceção", &folha);
    btnExcluiExcecaoHorario = CriaBotaoAcao("btnExcluiExcecaoHorario", "Exclui Exceção", &folha);
    btnAlteraExcecaoHorario = CriaBotaoAcao("btnAlteraExcecaoHorario", "Altera Item", &folha);
    botoes->addWidget(btnIncluiExcecaoHorario);
    botoes->addWidget(btnExcluiExcecaoHorario);
    botoes->addWidget(btnAlteraExcecaoHorario);
    botoes->addStretch();
    excecoes->addLayout(botoes);
    layout->addLayout(excecoes, 1);

    regra_ = new CaixaHabilitadoraLigada(kRegraHorario, folha, registro);
    AplicaCaixaHabilitadora(kRegraHorario, folha, false);
    LigaClique(*btnIncluiExcecaoHorario, *this, [this] { btnIncluiExcecaoHorarioClick(); });
    LigaClique(*btnAlteraExcecaoHorario, *this, [this] { btnAlteraExcecaoHorarioClick(); });
    LigaClique(*btnExcluiExcecaoHorario, *this, [this] { btnExcluiExcecaoHorarioClick(); });
}

void PedidoHorarioDigitacao::HabilitaHorarioDigitacao() {
    regra_->Click();
}

void PedidoHorarioDigitacao::ReabreExcecoes() {
    Q_ExcecoesUsuarioPedidos->Reabre();
}

void PedidoHorarioDigitacao::ChecaExcecao(db::Query& excecao) const {
    // With the rule off, any row is accepted, even one with no hours.
    if (!dbchkAtivaHorario->isChecked()) return;
    const db::Field& inicial = excecao.FieldByName("HORARIO_INICIAL");
    const db::Field& final = excecao.FieldByName("HORARIO_FINAL");
    // Each refusal shows its message, a warning for a missing hour or an error for a bad range,
    // and then calls db::Abort.
    auto recusa = [](void (*mensagem)(const QString&, const QString&), const char* texto) {
        mensagem(QString::fromUtf8(texto), QString());
        db::Abort();
    };
    if (inicial.IsNull()) {
        recusa(framework::MensagemAviso,
               "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não "
               "foi configurado, por favor verifique!");
    }
    if (final.IsNull()) {
        recusa(
            framework::MensagemAviso,
            "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi "
            "configurado, por favor verifique!");
    }
    // Minutes are compared, not the raw values. Initial 08:00 (480) with final 07:30 (450) is
    // refused here; with final 08:00 (480) it is refused at the next check.
    if (minutos(final) < minutos(inicial)) {
        recusa(framework::MensagemErro,
               "Hora inicial não pode ser maior que hora final. Por favor verifique!");
    }
    if (minutos(final) == minutos(inicial)) {
        recusa(framework::MensagemErro,
               "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!");
    }
}

template <typename Acao>
void PedidoHorarioDigitacao::comDialogo(Acao&& acao) {
    // The dialog edits the list's own data source. It is owned by the unique_ptr, so it is deleted
    // once the action returns.
    auto dialogo = std::make_unique<TF_ParametrosVendaDetalheExcecoesHorario>(
        folha_.window(), Q_ExcecoesUsuarioPedidos->Fonte, registro_.Pesquisa());
    dialogo_ = dialogo.get();
    // Fim clears dialogo_ on every exit, including a throwing action, so DialogoAberto stops
    // pointing at the dialog once comDialogo leaves.
    struct Fim {
        PedidoHorarioDigitacao* pagina;
        ~Fim() { pagina->dialogo_ = nullptr; }
    } fim{this};
    acao(*dialogo);
    dialogo.reset();
    // The list is reopened only when the action returns normally, so the grid shows what the
    // dialog wrote.
    ReabreExcecoes();
}

void PedidoHorarioDigitacao::btnIncluiExcecaoHorarioClick() {
    // Rows tied to a record never saved: the screen's full save first, then alteration.
    registro_.GravaRegistroNovo();
    db::Query& excecoes = Q_ExcecoesUsuarioPedidos->Query;
    // The list is opened if closed, so the dialog has a list to insert into.
    if (!excecoes.Active()) ReabreExcecoes();
    comDialogo([&](TF_ParametrosVendaDetalheExcecoesHorario& d) { d.NovoRegistro(excecoes); });
}

void PedidoHorarioDigitacao::btnAlteraExcecaoHorarioClick() {
    db::Query& excecoes = Q_ExcecoesUsuarioPedidos->Query;
    // Change and remove need a current row; a closed or empty list does nothing.
    if (!excecoes.Active() || excecoes.IsEmpty()) return;
    comDialogo([&](TF_ParametrosVendaDetalheExcecoesHorario& d) { d.AlteraRegistro(excecoes); });
}

void PedidoHorarioDigitacao::btnExcluiExcecaoHorarioClick() {
    db::Query& excecoes = Q_ExcecoesUsuarioPedidos->Query;
    if (!excecoes.Active() || excecoes.IsEmpty()) return;
    comDialogo(
        [&](TF_ParametrosVendaDetalheExcecoesHorario& d) { d.ExcluiRegistro(excecoes, true); });
}

}  // namespace korva::parametros
