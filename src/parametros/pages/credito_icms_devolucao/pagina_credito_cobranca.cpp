/*
 * Builds the "Crédito e Cobrança" page: a tab widget with five sub-pages, four filled here by the
 * Monta* functions and UsuariosCobranca and the analysis sheet left empty for another class. The
 * constructor then finds the controls by objectName, and ligaRegras turns each kRegras entry into
 * a CaixaHabilitadoraLigada, which Regra later finds by the box's name. Show steps read boxes
 * again from the record and rerun their rules through mostraDoRegistro, and save step 4 stops the
 * save when the accumulation is on with no hour typed. The button and tab hooks are std::function
 * members, run only when set.
 */
#include "parametros/pages/credito_icms_devolucao/pagina_credito_cobranca.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/jobs/edicao_hora.h"
#include "parametros/pages/credito_icms_devolucao/credito_bloqueio.h"
#include "parametros/pages/credito_icms_devolucao/credito_lembrete_vencimento.h"
#include "parametros/pages/credito_icms_devolucao/credito_maior_acumulo.h"
#include "parametros/pages/credito_icms_devolucao/credito_rotina_inadimplencia.h"
#include "parametros/pages/credito_icms_devolucao/credito_usuarios_cobranca.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The enabling rules of the page. A situation given by "Alterar para" is usable only while
// its box is ticked and enabled, so switching its routine on leaves the situation off until
// "Alterar para" is ticked, and switching the routine off disables both.
const CaixaHabilitadora kRegras[] = {
    {.caixa = "chkAtivarControlePontualidade", .dependentes = {"edtHoraPontualidade"}},
    {.caixa = "chkAtivarBloqueioPorInadimplencia",
     .dependentes = {"chkBloqueioRede", "edtMotivoBloqueio", "edtDiasAtraso",
                     "edtHoraInadimplencia", "chkAlterarSituacaoInadimplencia",
                     "chkExecutaBloqueioDiasUteis", "edtRotinaBloqueioInadimplencia"},
     .caixasGovernadas = {"chkAlterarSituacaoInadimplencia"}},
    {.caixa = "chkAlterarSituacaoInadimplencia",
     .dependentes = {"DBEdit3", "B_Situacao"},
     .exigeCaixaHabilitada = true},
    {.caixa = "chkAtivarBloqueioInatividade",
     .dependentes = {"chkAlterarSituacaoInatividade", "edtHoraInatividade",
                     "edtUltimaCompraRealizada", "edtQuantidadeDiasDesbloqueado"},
     .caixasGovernadas = {"chkAlterarSituacaoInatividade"}},
    {.caixa = "chkAlterarSituacaoInatividade",
     .dependentes = {"DBEdit56", "btnSituacaoInativo"},
     .exigeCaixaHabilitada = true},
    {.caixa = "chkDesbloqueioPorInadimplencia",
     .dependentes = {"chkDesbloqueioRede", "edtMotivoDesbloqueio", "chkAlterarSituacaoDesbloqueio"},
     .caixasGovernadas = {"chkAlterarSituacaoDesbloqueio"}},
    {.caixa = "chkAlterarSituacaoDesbloqueio",
     .dependentes = {"DBEdit8", "SpeedButton2"},
     .exigeCaixaHabilitada = true},
    // Both network boxes run one rule: the overdue-titles check shows while the unblocking
    // runs over the network of stores.
    {.caixa = "chkDesbloqueioRede",
     .dependentes = {"DBChkValidarExistenciaTitulosVencidos"},
     .modo = ModoDependentes::Visivel},
    {.caixa = "chkBloqueioRede", .dependentes = {}, .caixasGovernadas = {"chkDesbloqueioRede"}},
    {.caixa = "chkAtivarAcumulo",
     .dependentes = {"btnEmpresasAcumulo", "btnReprocessarAcumulo", "edtHrExec"}},
    {.caixa = "chkAtivarAcumuloMEC",
     .dependentes = {"btnEmpresasExposicao", "btnReprocessarExposicao", "edtHrExecMEC"}},
    {.caixa = "DBPermiteOutroExcluir", .dependentes = {"btn_Add_Usuario", "btn_Del_Usuario"}},
    {.caixa = "chkJob",
     .dependentes = {"edtHoraLembreteTitulo", "edtAutoTextoTitulo", "btnAutoTextoTitulo"}},
};

// findChild searches all descendants by objectName and gives nullptr when none matches; the
// members filled this way are used without checks, so each name must match a widget the Monta*
// functions created.
template <typename T>
T* acha(QWidget& raiz, const char* nome) {
    return raiz.findChild<T*>(QString::fromUtf8(nome));
}

// An unset hook is skipped.
void chama(const std::function<void()>& gancho) {
    if (gancho) gancho();
}

}  // namespace

PaginaCreditoCobranca::PaginaCreditoCobranca(QWidget& folha, RegistroDetalhe& registro,
                                             std::function<bool()> podeAlterar)
    : QObject(&folha), folha_(folha), registro_(registro), podeAlterar_(std::move(podeAlterar)) {
    setObjectName(QStringLiteral("PaginaCreditoCobranca"));
    PageControlCredito = new QTabWidget(&folha);
    PageControlCredito->setObjectName(QStringLiteral("PageControlCredito"));
    auto* layout = new QVBoxLayout(&folha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControlCredito);

    tsBloqueioDesbloqueio =
        novaSubPagina("tsBloqueioDesbloqueio", "Bloqueio / Desbloqueio Cliente");
    tsMaiorAcumulo =
        novaSubPagina("tsMaiorAcumulo", "Maior Acúmulo (CISP) / Maior Exposição Cliente");
    tsAnaliseCredito = novaSubPagina("tsAnaliseCredito", "Análise Crédito");
    tsAcompanhamentoCobranca =
        novaSubPagina("tsAcompanhamentoCobranca", "Acompanhamento de Cobrança");
    tsLembreteVencimento = novaSubPagina("tsLembreteVencimento", "Lembrete Vencimento");

    // The block/unblock and due-notice builders add their coded fields to campos_, which Campo
    // searches.
    MontaBloqueioDesbloqueio(*tsBloqueioDesbloqueio, registro, campos_);
    MontaMaiorAcumulo(*tsMaiorAcumulo, registro);
    // The users' buttons get the same rights function, read at click time.
    Usuarios = new UsuariosCobranca(*tsAcompanhamentoCobranca, registro, podeAlterar_);
    MontaLembreteVencimento(*tsLembreteVencimento, registro, campos_);
    // Runs after every sub-page exists, over the whole sheet.
    LigaEdicoesHora(folha, registro.FonteRegistro());

    // These lookups need the widgets the Monta* calls above created, so they come after them.
    chkAtivarControlePontualidade =
        acha<framework::DBCheckBox>(folha, "chkAtivarControlePontualidade");
    chkAtivarBloqueioPorInadimplencia =
        acha<framework::DBCheckBox>(folha, "chkAtivarBloqueioPorInadimplencia");
    chkAtivarBloqueioInatividade =
        acha<framework::DBCheckBox>(folha, "chkAtivarBloqueioInatividade");
    chkDesbloqueioRede = acha<framework::DBCheckBox>(folha, "chkDesbloqueioRede");
    DBChkValidarExistenciaTitulosVencidos =
        acha<framework::DBCheckBox>(folha, "DBChkValidarExistenciaTitulosVencidos");
    DBCheckBox4 = acha<framework::DBCheckBox>(folha, "DBCheckBox4");
    chkAtivarAcumulo = acha<framework::DBCheckBox>(folha, "chkAtivarAcumulo");
    DBPermiteOutroExcluir = acha<framework::DBCheckBox>(folha, "DBPermiteOutroExcluir");
    chkJob = acha<framework::DBCheckBox>(folha, "chkJob");
    edtRotinaBloqueioInadimplencia =
        acha<framework::DBEdit>(folha, "edtRotinaBloqueioInadimplencia");
    edtHrExec = acha<framework::DBEdit>(folha, "edtHrExec");
    btnEmpresasAcumulo = acha<QPushButton>(folha, "btnEmpresasAcumulo");
    btnReprocessarAcumulo = acha<QPushButton>(folha, "btnReprocessarAcumulo");
    btnEmpresasExposicao = acha<QPushButton>(folha, "btnEmpresasExposicao");
    btnReprocessarExposicao = acha<QPushButton>(folha, "btnReprocessarExposicao");
    // ligaRegras uses the widgets just found, so it must run last.
    ligaRegras();
}

PaginaCreditoCobranca::~PaginaCreditoCobranca() = default;

QWidget* PaginaCreditoCobranca::novaSubPagina(const char* nome, const char* legenda) {
    auto* pagina = new QWidget(PageControlCredito);
    pagina->setObjectName(TextoUtf8(nome));
    PageControlCredito->addTab(pagina, TextoUtf8(legenda));
    return pagina;
}

void PaginaCreditoCobranca::ligaRegras() {
    for (const CaixaHabilitadora& regra : kRegras) {
        // One bound rule per table entry, in table order; Regra returns the first whose box name
        // matches.
        regras_.push_back(new CaixaHabilitadoraLigada(regra, folha_, registro_));
    }
    // Those two user buttons also need the alter right; the table holds this box, so Regra finds
    // it here.
    Regra("DBPermiteOutroExcluir")->Permitido = podeAlterar_;
    // Until a record is shown, every box reads as clear.
    for (CaixaHabilitadoraLigada* regra : regras_) regra->Click();

    // The routine edit found above is handed to its helper; the click below makes the helper fill
    // in the standard routine when it is empty.
    rotina_ = new RotinaInadimplencia(*edtRotinaBloqueioInadimplencia, registro_);
    // The user's click, ticking or not, gives an empty routine the standard one.
    connect(chkAtivarBloqueioPorInadimplencia, &QAbstractButton::clicked, this,
            [this] { framework::RunHandler([this] { rotina_->PreenchePadrao(); }); });

    // Each lambda keeps the address of the hook member, not a copy, so a hook assigned after the
    // constructor is the one that runs at click time, and an unset hook does nothing.
    auto liga = [this](QPushButton* botao, const std::function<void()>& gancho) {
        connect(botao, &QPushButton::clicked, this,
                [g = &gancho] { framework::RunHandler([g] { chama(*g); }); });
    };
    liga(btnReprocessarAcumulo, AbreReprocessarMaiorAcumulo);
    liga(btnReprocessarExposicao, AbreReprocessarMaiorExposicao);
    liga(btnEmpresasAcumulo, AbreParticipaCreditoCobranca);
    liga(btnEmpresasExposicao, AbreParticipaCreditoCobranca);
    // Only a change to the analysis sheet runs the hook; every other tab is ignored.
    connect(PageControlCredito, &QTabWidget::currentChanged, this, [this](int indice) {
        if (PageControlCredito->widget(indice) != tsAnaliseCredito) return;
        framework::RunHandler([this] { chama(AnaliseCreditoAtivada); });
    });
}

// Linear search by column name; first match, or nullptr when no field has that column.
CampoCodificadoLigado* PaginaCreditoCobranca::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

// Compares the box's objectName; nullptr when no rule matches, so callers such as chkJobClick rely
// on the name being in kRegras.
CaixaHabilitadoraLigada* PaginaCreditoCobranca::Regra(const char* caixa) const {
    for (CaixaHabilitadoraLigada* regra : regras_) {
        if (regra->Caixa()->objectName() == QString::fromUtf8(caixa)) return regra;
    }
    return nullptr;
}

void PaginaCreditoCobranca::chkJobClick() {
    Regra("chkJob")->Click();
}

void PaginaCreditoCobranca::chkAtivarControlePontualidadeClick() {
    Regra("chkAtivarControlePontualidade")->Click();
}

// The box first shows the record's value again; a box with a rule then applies it, and a box
// without one only refreshes.
void PaginaCreditoCobranca::mostraDoRegistro(framework::DBCheckBox& caixa) {
    caixa.DataChanged();
    if (CaixaHabilitadoraLigada* regra = Regra(caixa.objectName().toUtf8().constData())) {
        regra->Click();
    }
}

// Checks only when the record is open and PROCESSA_MAIOR_ACUMULO is 1; otherwise any hour text is
// accepted.
void PaginaCreditoCobranca::VerificaHoraMaiorAcumulo() {
    const db::Query& registro = registro_.Registro();
    if (!registro.Active() || registro.FieldByName("PROCESSA_MAIOR_ACUMULO").AsInteger() != 1) {
        return;
    }
    const QString texto = edtHrExec->displayText();
    // Any digit counts as an hour typed, so "08:" passes, while empty text or only ":" fails.
    if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); })) return;
    framework::MensagemSimples(QStringLiteral("informe uma hora"));
    // After the message, db::Abort is called so the save does not go on past this step.
    db::Abort();
}

// The numbers are positions in the screen's show order; the blocking boxes are refreshed at 3 and
// again at 43, after later steps have run.
void PaginaCreditoCobranca::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(2, "Crédito e Cobrança: sub-página Bloqueio / Desbloqueio Cliente",
                    [this] { PageControlCredito->setCurrentWidget(tsBloqueioDesbloqueio); });
    passos.Adiciona(3, "Crédito e Cobrança: caixas dos jobs pelo registro", [this] {
        mostraDoRegistro(*chkAtivarAcumulo);
        mostraDoRegistro(*chkAtivarBloqueioPorInadimplencia);
        mostraDoRegistro(*chkAtivarBloqueioInatividade);
    });
    passos.Adiciona(12, "Crédito e Cobrança: usuários do acompanhamento de cobrança",
                    [this] { Usuarios->Reabre(); });
    passos.Adiciona(13, "Crédito e Cobrança: botões de usuários conforme BO_PERMITE_OUTROS_EXCLUIR",
                    [this] { mostraDoRegistro(*DBPermiteOutroExcluir); });
    passos.Adiciona(14, "Crédito e Cobrança: DBCheckBox4 conforme BLOQUEIO_CLIENTE_ALTERA",
                    [this] { DBCheckBox4->DataChanged(); });
    passos.Adiciona(20, "Crédito e Cobrança: títulos vencidos conforme DESBLOQUEIO_REDE",
                    [this] { mostraDoRegistro(*chkDesbloqueioRede); });
    passos.Adiciona(27, "Crédito e Cobrança: lembrete de vencimento (chkJobClick)",
                    [this] { chkJobClick(); });
    passos.Adiciona(30, "Crédito e Cobrança: política de pontualidade",
                    [this] { chkAtivarControlePontualidadeClick(); });
    passos.Adiciona(43, "Crédito e Cobrança: caixas dos jobs de bloqueio outra vez", [this] {
        mostraDoRegistro(*chkAtivarBloqueioPorInadimplencia);
        mostraDoRegistro(*chkAtivarBloqueioInatividade);
    });
}

// Position 4 in the screen's save order.
void PaginaCreditoCobranca::ContribuiGravacao(SequenciaPassos& passos) {
    passos.Adiciona(4, "Crédito e Cobrança: hora de execução do job de maior acúmulo",
                    [this] { VerificaHoraMaiorAcumulo(); });
}

}  // namespace korva::parametros
