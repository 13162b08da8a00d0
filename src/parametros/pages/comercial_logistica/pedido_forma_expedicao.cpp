/*
 * Builds the "Forma Expedição" sub-page: a lock box bound to the detail record, and a list of user
 * exceptions kept in USUARIO_FORMA_EXPEDICAO with add and remove buttons. The list is a
 * GradeCompanheiraLigada on the grid settings below, filtered by the company. Adding picks an
 * employee through the record's search and posts a row inside a transaction; removing deletes the
 * current row after a confirmation. The lock box drives the list and buttons through a
 * CaixaHabilitadoraLigada, and habilitaExclusao narrows the remove button again whenever the box
 * toggles, the list opens or the rule is applied.
 */
#include "parametros/pages/comercial_logistica/pedido_forma_expedicao.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The list filters on :CODIGO_EMPRESA and joins PARAMETROS, so a company shows users only while it
// has a parameters row. New rows take their id from the sequence and are applied at once, not with
// the record's save.
const GradeCompanheira kUsuarioFormaExpedicao{
    .query = "Q_UsuarioFormaExpedicao",
    .sql =
        "SELECT /*PRG#4512*/ UFE.USUARIO, UFE.ID_USUARIO_FORMA_EXPEDICAO, UFE.CODIGO_EMPRESA "
        "FROM KORVA_VEN.USUARIO_FORMA_EXPEDICAO UFE, KORVA_VEN.PARAMETROS P WHERE "
        "UFE.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND UFE.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER "
        "BY UFE.USUARIO",
    .tabela = "KORVA_VEN.USUARIO_FORMA_EXPEDICAO",
    .colunaId = "ID_USUARIO_FORMA_EXPEDICAO",
    .sequencia = "KORVA_VEN.SQ_USUARIO_FORMA_EXPEDICAO",
    .parametroEmpresa = "CODIGO_EMPRESA",
    .colunas = {{"USUARIO", "Usuário"}},
    .aplicacao = AplicacaoGrade::Imediata};

// The text stops after "UFE.CODIGO_EMPRESA = ". btnIncluiUsuarioFormaExpedicaoClick appends the
// company code and the ")" that closes NOT EXISTS, so the search offers only employees with a
// non-blank user name who are not yet listed for that company.
constexpr const char* kTextoUsuarios =
    "SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) IS NOT "
    "NULL   AND NOT EXISTS(SELECT 1 FROM KORVA_VEN.USUARIO_FORMA_EXPEDICAO UFE WHERE UFE.USUARIO "
    "= F.USERNAME AND UFE.CODIGO_EMPRESA = ";

// Dependents are found by object name, so each must match a name set in the constructor.
const CaixaHabilitadora kRegraFormaExpedicao{
    .caixa = "dbchk_bloqueia_formaexpedicao",
    .dependentes = {"btnIncluiUsuarioFormaExpedicao", "btnExcluiUsuarioFormaExpedicao",
                    "cxGRD_UsuarioFormaExpedicao"}};

}  // namespace

PedidoFormaExpedicao::PedidoFormaExpedicao(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), folha_(folha), registro_(registro) {
    setObjectName(QStringLiteral("PedidoFormaExpedicao"));
    Q_UsuarioFormaExpedicao = new GradeCompanheiraLigada(kUsuarioFormaExpedicao, registro, this);

    auto* layout = new QVBoxLayout(&folha);
    dbchk_bloqueia_formaexpedicao =
        CriaCaixaMarcar({.coluna = "BLOQUEIA_FORMA_EXPEDICAO",
                         .nome = "dbchk_bloqueia_formaexpedicao",
                         .legenda = "Bloqueia alteração da Forma Expedição"},
                        registro.FonteRegistro(), &folha);
    layout->addWidget(dbchk_bloqueia_formaexpedicao);
    auto* lista = new QHBoxLayout;
    lista->addWidget(
        Q_UsuarioFormaExpedicao->CriaGrade(&folha, QStringLiteral("cxGRD_UsuarioFormaExpedicao")),
        1);
    auto* botoes = new QVBoxLayout;
    btnIncluiUsuarioFormaExpedicao =
        CriaBotaoAcao("btnIncluiUsuarioFormaExpedicao", "Inclui Exceção", &folha);
    btnExcluiUsuarioFormaExpedicao =
        CriaBotaoAcao("btnExcluiUsuarioFormaExpedicao", "Exclui Exceção", &folha);
    botoes->addWidget(btnIncluiUsuarioFormaExpedicao);
    botoes->addWidget(btnExcluiUsuarioFormaExpedicao);
    botoes->addStretch();
    lista->addLayout(botoes);
    layout->addLayout(lista, 1);

    regra_ = new CaixaHabilitadoraLigada(kRegraFormaExpedicao, folha, registro);
    AplicaCaixaHabilitadora(kRegraFormaExpedicao, folha, false);
    connect(dbchk_bloqueia_formaexpedicao, &QCheckBox::toggled, this,
            [this] { habilitaExclusao(); });
    // After the list opens, remove needs a row besides the lock.
    db::Query& usuarios = Q_UsuarioFormaExpedicao->Query;
    // The handler already set on the list is kept and run first; assigning the new one without it
    // would drop it.
    auto depoisDeAbrir = usuarios.AfterOpen;
    usuarios.AfterOpen = [this, depoisDeAbrir](db::Query& q) {
        if (depoisDeAbrir) depoisDeAbrir(q);
        habilitaExclusao();
    };
    LigaClique(*btnIncluiUsuarioFormaExpedicao, *this,
               [this] { btnIncluiUsuarioFormaExpedicaoClick(); });
    LigaClique(*btnExcluiUsuarioFormaExpedicao, *this,
               [this] { btnExcluiUsuarioFormaExpedicaoClick(); });
}

void PedidoFormaExpedicao::HabilitaUsuariosFormaExpedicao() {
    // Order matters: the rule first enables or disables every dependent by the box alone, then
    // habilitaExclusao turns remove off again when the list is closed or empty.
    regra_->Click();
    habilitaExclusao();
}

void PedidoFormaExpedicao::habilitaExclusao() {
    const db::Query& usuarios = Q_UsuarioFormaExpedicao->Query;
    btnExcluiUsuarioFormaExpedicao->setEnabled(usuarios.Active() && !usuarios.IsEmpty() &&
                                               dbchk_bloqueia_formaexpedicao->isChecked());
}

void PedidoFormaExpedicao::ReabreUsuarios() {
    Q_UsuarioFormaExpedicao->Reabre();
}

void PedidoFormaExpedicao::btnIncluiUsuarioFormaExpedicaoClick() {
    const std::string texto =
        std::string(kTextoUsuarios) + registro_.CodigoEmpresaTexto() + ")   ORDER BY F.USERNAME ";
    const db::Value usuario = registro_.Pesquisa().Open(texto, 1, 1, 1, framework::pgWordSearch);
    if (usuario.isNull()) return;
    db::Query& usuarios = Q_UsuarioFormaExpedicao->Query;
    db::Connection& conexao = *usuarios.GetConnection();
    // A transaction is started, committed or rolled back here only when none was open, so a
    // caller's own transaction is left for the caller to end.
    const bool propria = !conexao.InTransaction();
    if (propria) conexao.StartTransaction();
    try {
        if (!usuarios.Active()) ReabreUsuarios();
        usuarios.Insert();
        usuarios.FieldByName("USUARIO").SetAsVariant(usuario);
        usuarios.Post();  // written by the list's after-post
        // Reopening shows the new row in USUARIO order as stored.
        ReabreUsuarios();
        if (propria) conexao.Commit();
    } catch (...) {
        if (propria && conexao.InTransaction()) conexao.Rollback();
        // Before the reopen, a pending insert is cancelled and cached updates are dropped, so the
        // failed row is not kept in the list.
        if (usuarios.State() != db::DataSetState::Browse && usuarios.Active()) usuarios.Cancel();
        usuarios.CancelUpdates();
        ReabreUsuarios();
        // The user is told why nothing was added (the error box of the handler, with the
        // database's text).
        throw;
    }
}

void PedidoFormaExpedicao::btnExcluiUsuarioFormaExpedicaoClick() {
    db::Query& usuarios = Q_UsuarioFormaExpedicao->Query;
    // A closed or empty list, or any answer but Yes to the confirmation, deletes nothing.
    if (!usuarios.Active() || usuarios.IsEmpty()) return;
    if (framework::Confirma(QStringLiteral("Deseja excluir o registro?")) != QMessageBox::Yes)
        return;
    usuarios.DeleteAndApply();
    ReabreUsuarios();
}

}  // namespace korva::parametros
