/*
 * Builds the "Análise Crédito" sub-page inside an empty sheet: a company-linked grid of credit
 * permissions with add and delete buttons, three radio groups bound to the screen's record, the
 * approval-level panel that AlcadasAnaliseCredito builds, and a copy button. Habilita drives the
 * enabling, called from the check box click or from SubpaginaAtivada, which reads the record, and
 * habilitado_ and podeAlterar_ gate every button handler again. Show step 12 reopens the
 * permissions for the company, save step 8 applies them and writes pending levels, and
 * AoFecharTela settles pending rows and closes both lists. Copying stores the shown configuration,
 * asks, then calls CopiaRegrasAnaliseCredito with three of the record's values.
 */
#include "parametros/pages/credito_icms_devolucao/pagina_analise_credito.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/pages/credito_icms_devolucao/analise_credito_alcadas.h"
#include "parametros/pages/credito_icms_devolucao/analise_credito_copia.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Describes the permission grid: rows filtered by :CODIGO_EMPRESA, ids from the sequence, only the
// two flag columns editable and shown as check boxes, and changes applied immediately; the company
// value is not fixed here, the grid being reopened through ReabreComEmpresa in show step 12.
const GradeCompanheira kLimitesCredito{
    .query = "Q_AnaliseCredito",
    .sql =
        "SELECT /*PRG#4512*/ P.ID_PERMISSAO_CREDITO, P.CODIGO_EMPRESA, P.USUARIO, "
        "P.SOLICITAR_CREDITO, P.APROVAR_CREDITO FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO P "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY P.USUARIO",
    .tabela = "KORVA_VEN.PERMISSAO_ANALISE_CREDITO",
    .colunaId = "ID_PERMISSAO_CREDITO",
    .sequencia = "KORVA_VEN.SQ_PERMISSAO_ANALISE_CREDITO",
    .parametroEmpresa = {},  // the show sets the company
    .colunas = {{"USUARIO", "Usuário"},
                {"SOLICITAR_CREDITO", "Solicitar"},
                {"APROVAR_CREDITO", "Aprovar"}},
    .colunasEditaveis = {"SOLICITAR_CREDITO", "APROVAR_CREDITO"},
    .aplicacao = AplicacaoGrade::Imediata,
    .colunasMarcar = {"SOLICITAR_CREDITO", "APROVAR_CREDITO"},
};

// The three choices shared by both manual-unblocking radio groups, stored as "0", "1" and "2".
const std::vector<ItemRadio> kAprovacao = {
    {"Não Aprovar", "0"}, {"Somente Vistar", "1"}, {"Necessita Aprovação", "2"}};

constexpr const char* kDicaCopiarRegras =
    "Copia as configurações de Análise de Crédito para todas as Empresas do Grupo "
    "Matriz/Filial";

// True only while a row holds unposted changes (Edit or Insert); a browsing or closed query reads
// false.
bool editando(const db::Query& query) {
    return query.State() == db::DataSetState::Edit || query.State() == db::DataSetState::Insert;
}

// Reads a numeric column as int, giving 0 when the query is closed, the column is absent or the
// value is null; the float is truncated, so 1.0 gives 1 and 2.7 gives 2.
int inteiro(const db::Query& registro, const char* coluna) {
    if (!registro.Active()) return 0;
    const db::Field* field = registro.FindField(coluna);
    return field && !field->IsNull() ? static_cast<int>(field->AsFloat()) : 0;
}

}  // namespace

PaginaAnaliseCredito::PaginaAnaliseCredito(QWidget& folha, RegistroDetalhe& registro,
                                           std::function<bool()> podeAlterar,
                                           std::function<bool()> podeExcluir)
    : QObject(&folha),
      folha_(folha),
      registro_(registro),
      podeAlterar_(std::move(podeAlterar)),
      podeExcluir_(std::move(podeExcluir)) {
    setObjectName(QStringLiteral("PaginaAnaliseCredito"));
    // Every inserted permission row starts with both flags 0; btnAdicionaLimiteClick posts right
    // after setting USUARIO, so these zeros are what gets written for a new user.
    Q_AnaliseCredito = new GradeCompanheiraLigada(kLimitesCredito, registro, this);
    Q_AnaliseCredito->PadroesDepoisDeInserir = [](db::Query& query) {
        query.FieldByName("SOLICITAR_CREDITO").SetAsInteger(0);
        query.FieldByName("APROVAR_CREDITO").SetAsInteger(0);
    };
    // The levels get the same rights function, so their writing follows the alter right just as
    // the permission buttons do.
    Alcadas = new AlcadasAnaliseCredito(registro, podeAlterar_, this);

    // The sub-page scrolls rather than make the screen taller than a laptop's.
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrAnaliseCredito"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    auto* coluna = new QVBoxLayout(conteudo);
    chkAtivarControleAnaliseCredito =
        CriaCaixaMarcar({"ATIVAR_CONTROLE_ANALI_CREDITO", "chkAtivarControleAnaliseCredito",
                         "Ativar Controle de Análise de Crédito"},
                        registro.FonteRegistro(), conteudo);
    coluna->addWidget(chkAtivarControleAnaliseCredito);
    auto* topo = new QHBoxLayout;
    // The limits grid takes the spare width; the radio column keeps its natural size.
    topo->addWidget(criaLimites(*conteudo), 1);
    topo->addWidget(criaRadios(*conteudo));
    coluna->addLayout(topo, 1);
    // The levels and their users get the larger share: they hold the most rows.
    coluna->addWidget(Alcadas->CriaPainel(conteudo), 2);
    auto* rodape = new QHBoxLayout;
    btnCopiarRegras = CriaBotaoAcao("btnCopiarRegras", "Copiar Regras", conteudo);
    btnCopiarRegras->setToolTip(TextoUtf8(kDicaCopiarRegras));
    rodape->addStretch();
    rodape->addWidget(btnCopiarRegras);
    coluna->addLayout(rodape);
    auto* layoutFolha = new QVBoxLayout(&folha);
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);

    connect(chkAtivarControleAnaliseCredito, &QCheckBox::clicked, this,
            [this] { framework::RunHandler([this] { chkAtivarControleAnaliseCreditoClick(); }); });
    for (int i = 0; i < rdgAlcadaAprovacao->Count(); ++i) {
        connect(rdgAlcadaAprovacao->Button(i), &QRadioButton::clicked, this,
                [this] { framework::RunHandler([this] { rdgAlcadaAprovacaoClick(); }); });
    }
    // The buttons are created in criaLimites and criaLimites is called above, so LigaClique must
    // come after the layout.
    LigaClique(*btnAdicionaLimite, *this, [this] { btnAdicionaLimiteClick(); });
    LigaClique(*btnExcluiLimite, *this, [this] { btnExcluiLimiteClick(); });
    LigaClique(*btnCopiarRegras, *this, [this] { btnCopiarRegrasClick(); });
    // A ticked or cleared permission is written at once.
    connect(grdLimiteCredito, &framework::DBGrid::fieldEdited, this, [this] {
        framework::RunHandler([this] {
            // fieldEdited in browse state posts nothing; only a pending edit or insert is written.
            if (editando(Q_AnaliseCredito->Query)) Q_AnaliseCredito->Query.Post();
        });
    });
    // Everything starts disabled until SubpaginaAtivada reads the record.
    Habilita(false);
}

PaginaAnaliseCredito::~PaginaAnaliseCredito() {
    // The grids let go of their queries while the queries are alive.
    delete Alcadas;
    delete Q_AnaliseCredito;
}

// Fills grdLimiteCredito and the two limit buttons, which the constructor wires after this
// returns.
QWidget* PaginaAnaliseCredito::criaLimites(QWidget& pai) {
    auto* grupo = new QGroupBox(TextoUtf8("Limites de Crédito"), &pai);
    grupo->setObjectName(QStringLiteral("grpLimitesCredito"));
    auto* linha = new QHBoxLayout(grupo);
    grdLimiteCredito = Q_AnaliseCredito->CriaGrade(grupo, QStringLiteral("grdLimiteCredito"));
    linha->addWidget(grdLimiteCredito, 1);
    auto* botoes = new QVBoxLayout;
    btnAdicionaLimite = CriaBotaoAcao("btnAdicionaLimite", "Adiciona", grupo);
    btnExcluiLimite = CriaBotaoAcao("btnExcluiLimite", "Exclui", grupo);
    botoes->addWidget(btnAdicionaLimite);
    botoes->addWidget(btnExcluiLimite);
    botoes->addStretch();
    linha->addLayout(botoes);
    return grupo;
}

QWidget* PaginaAnaliseCredito::criaRadios(QWidget& pai) {
    auto* caixa = new QWidget(&pai);
    auto* coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(0, 0, 0, 0);
    db::DataSource& fonte = registro_.FonteRegistro();
    // Item 0 is "Utiliza" (stored "1"); rdgAlcadaAprovacaoClick relies on this order.
    rdgAlcadaAprovacao = CriaGrupoRadio({"ALCADA_APROVAR_AVFINANCEIRA",
                                         "rdgAlcadaAprovacao",
                                         "Alçadas para Aprovação",
                                         2,
                                         {{"Utiliza", "1"}, {"Não Utiliza", "0"}}},
                                        fonte, caixa);
    rdgDesbloqueioInadimplentes =
        CriaGrupoRadio({"APROVAR_DESBLOQ_INADIMPLENTE", "rdgDesbloqueioInadimplentes",
                        "Desbloqueio Manual Inadimplentes", 3, kAprovacao},
                       fonte, caixa);
    rdgDesbloqueioInativos =
        CriaGrupoRadio({"APROVAR_DESBLOQUEIO_INATIVOS", "rdgDesbloqueioInativos",
                        "Desbloqueio Manual Inativos", 3, kAprovacao},
                       fonte, caixa);
    coluna->addWidget(rdgAlcadaAprovacao);
    coluna->addWidget(rdgDesbloqueioInadimplentes);
    coluna->addWidget(rdgDesbloqueioInativos);
    coluna->addStretch();
    return caixa;
}

// --- enabling -------------------------------------------------------------------------------

void PaginaAnaliseCredito::Habilita(bool ligado) {
    habilitado_ = ligado;
    // Writing needs both the enabling and the alter right now: with ligado true and podeAlterar_
    // false the grid stays enabled but read-only and the three buttons are off, while the radio
    // groups and the levels follow ligado alone.
    const bool escreve = ligado && podeAlterar_();
    btnAdicionaLimite->setEnabled(escreve);
    btnExcluiLimite->setEnabled(escreve);
    btnCopiarRegras->setEnabled(escreve);
    grdLimiteCredito->setEnabled(ligado);
    grdLimiteCredito->SetReadOnly(!escreve);
    for (QWidget* grupo : {static_cast<QWidget*>(rdgAlcadaAprovacao),
                           static_cast<QWidget*>(rdgDesbloqueioInadimplentes),
                           static_cast<QWidget*>(rdgDesbloqueioInativos)}) {
        grupo->setEnabled(ligado);
    }
    Alcadas->Habilita(ligado);
}

void PaginaAnaliseCredito::chkAtivarControleAnaliseCreditoClick() {
    Habilita(chkAtivarControleAnaliseCredito->isChecked());
}

void PaginaAnaliseCredito::ExibeAlcadas(bool mostra) {
    Alcadas->pnlAlcadas->setVisible(mostra);
    // The "Aprovar" column is hidden exactly while the level panel is visible.
    Q_AnaliseCredito->OcultaColuna("APROVAR_CREDITO", mostra);
    db::Query& alcadas = Alcadas->Qr_Alcada_Limite_Credito->Query;
    // Closed first in both cases: a hidden panel leaves its list closed, and a shown one reads it
    // again from the database.
    alcadas.Close();
    if (mostra) alcadas.Open();
}

void PaginaAnaliseCredito::rdgAlcadaAprovacaoClick() {
    // Item 0 stands for the stored "1", the same value SubpaginaAtivada tests.
    ExibeAlcadas(rdgAlcadaAprovacao->ItemIndex() == 0);  // "Utiliza"
}

void PaginaAnaliseCredito::SubpaginaAtivada() {
    const db::Query& registro = registro_.Registro();
    // A closed record or null field reads 0, which disables the sub-page and hides the levels.
    Habilita(inteiro(registro, "ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    ExibeAlcadas(inteiro(registro, "ALCADA_APROVAR_AVFINANCEIRA") == 1);
}

// Climbs sheet, stack, QTabWidget; false when the sheet sits in no tab widget or another tab is
// current.
bool PaginaAnaliseCredito::subpaginaAtual() const {
    // The sheet is a page of a tab set (its parent is the set's stack).
    QWidget* pilha = folha_.parentWidget();
    auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    return abas && abas->currentWidget() == &folha_;
}

// --- credit limits --------------------------------------------------------------------------

void PaginaAnaliseCredito::btnAdicionaLimiteClick() {
    // The buttons are already disabled in this state, but the handler checks again because the
    // rights are read at click time.
    if (!habilitado_ || !podeAlterar_()) return;
    // The permission belongs to a stored company: a record never saved is saved first.
    registro_.GravaRegistroNovo();
    // Lists database accounts that have a row in FUNCIONARIO and no permission row yet for this
    // company, whose code is inserted as text into the query.
    const std::string texto =
        "SELECT /*PRG#4512*/ U.USERNAME \"Usuário\" FROM ALL_USERS U WHERE EXISTS (SELECT 1 FROM "
        "KORVA_RH.FUNCIONARIO F WHERE F.USERNAME = U.USERNAME) AND NOT EXISTS (SELECT 1 FROM "
        "KORVA_VEN.PERMISSAO_ANALISE_CREDITO P WHERE P.USUARIO = U.USERNAME AND "
        "P.CODIGO_EMPRESA = " +
        registro_.CodigoEmpresaTexto() + ") ORDER BY U.USERNAME";
    // A null value means nothing was chosen, and nothing is added.
    const db::Value usuario = registro_.Pesquisa().Open(texto, 1, 1, 1, framework::pgWordSearch);
    if (usuario.isNull()) return;
    db::Query& limites = Q_AnaliseCredito->Query;
    // The list may be closed here; it is reopened before Locate so the duplicate check sees the
    // stored rows.
    if (!limites.Active()) Q_AnaliseCredito->ReabreComEmpresa();
    // The lookup filters against the database, while Locate checks the open list, so a user
    // already present there gets the message and no second row.
    if (limites.Locate("USUARIO", usuario)) {
        framework::MensagemSimples(TextoUtf8("Usuário Já Selecionado, Selecione Outro!"));
        return;
    }
    limites.Insert();
    limites.FieldByName("USUARIO").SetAsVariant(usuario);
    limites.Post();  // written at once by the grid's after-post
}

void PaginaAnaliseCredito::btnExcluiLimiteClick() {
    if (!habilitado_ || !podeAlterar_()) return;
    // Deleting needs both rights: without the alter right the click is ignored silently, and
    // without the delete right a warning is shown.
    if (!podeExcluir_()) {
        framework::MensagemAviso(TextoUtf8("Usuário sem permissão para excluir registros."));
        return;
    }
    // A deletion of its own: the screen's record stays its MainTable, with its edits.
    Q_AnaliseCredito->ExcluiAplicando();
}

// --- copy to the group ----------------------------------------------------------------------

void PaginaAnaliseCredito::btnCopiarRegrasClick() {
    if (!habilitado_ || !podeAlterar_()) return;
    const db::Query& limites = Q_AnaliseCredito->Query;
    // A closed list, or an empty one with no pending insert, counts as nothing to copy; an
    // inserted but unposted row counts as a permission.
    const bool semLimites = !limites.Active() || (limites.IsEmpty() && !editando(limites));
    if (semLimites && Alcadas->Vazias()) {
        framework::MensagemAviso(TextoUtf8("Não existe parametrização para ser copiada."));
        return;
    }
    // What the screen shows is stored first (the save posts the three lists); the copy
    // reads the stored configuration.
    if (registro_.EmEdicao()) {
        registro_.GravaEContinuaEditando();
    } else {
        Q_AnaliseCredito->Aplica();
        Alcadas->GravaPendentes();
    }
    // The question comes after the writes above, so answering No still leaves them stored.
    if (framework::Confirma(TextoUtf8(
            "Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?")) !=
        QMessageBox::Yes) {
        return;
    }
    const db::Query& registro = registro_.Registro();
    // SilentAbort passes upward unchanged; any other failure shows its text, and no success
    // message follows.
    try {
        CopiaRegrasAnaliseCredito(*registro.GetConnection(), registro_.CodigoEmpresa(),
                                  inteiro(registro, "ALCADA_APROVAR_AVFINANCEIRA"),
                                  inteiro(registro, "APROVAR_DESBLOQUEIO_INATIVOS"),
                                  inteiro(registro, "APROVAR_DESBLOQ_INADIMPLENTE"));
    } catch (const db::SilentAbort&) {
        throw;
    } catch (const std::exception& erro) {
        framework::MensagemErro(TextoUtf8("Erro ao realizar a copia.\n") +
                                QString::fromUtf8(erro.what()));
        return;
    }
    framework::MensagemInformacao(TextoUtf8("Copia realizada com sucesso"));
}

// --- the screen's show, save and close ------------------------------------------------------

void PaginaAnaliseCredito::ContribuiExibicao(SequenciaPassos& passos) {
    // Position 12 in the screen's show order.
    passos.Adiciona(12, "Crédito e Cobrança: limites de crédito (Q_AnaliseCredito)", [this] {
        Q_AnaliseCredito->ReabreComEmpresa();
        // Shown again on this sub-page (after "Novo"): it follows the new record.
        if (subpaginaAtual()) SubpaginaAtivada();
    });
}

void PaginaAnaliseCredito::ContribuiGravacao(SequenciaPassos& passos) {
    // Position 8 in the screen's save order.
    passos.Adiciona(8, "Crédito e Cobrança: limites de crédito, alçadas e usuários autorizados",
                    [this] {
                        Q_AnaliseCredito->Aplica();
                        Alcadas->GravaPendentes();
                    });
}

void PaginaAnaliseCredito::AoFecharTela(bool descarta, bool gravou) {
    // Levels and users are written when posted. The user who chose to save keeps the rows
    // being typed (a refused row keeps the screen open); otherwise they were never accepted.
    if (gravou) {
        Alcadas->GravaPendentes();
    } else {
        for (GradeCompanheiraLigada* grade :
             {Alcadas->Qr_Alcada_Limite_Credito_Usuario, Alcadas->Qr_Alcada_Limite_Credito}) {
            if (editando(grade->Query)) grade->Query.Cancel();
        }
    }
    db::Query& limites = Q_AnaliseCredito->Query;
    // Only a pending row is settled, by cancelling or posting it according to descarta; the list
    // is closed in every case.
    if (editando(limites)) {
        if (descarta) {
            limites.Cancel();
        } else {
            limites.Post();
        }
    }
    // Both lists close, so the next show reopens them for the record shown then.
    limites.Close();
    Alcadas->Qr_Alcada_Limite_Credito->Query.Close();
}

}  // namespace korva::parametros
