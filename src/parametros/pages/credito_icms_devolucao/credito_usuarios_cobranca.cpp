/*
 * Builds the "Comentários" box: two record-bound check boxes, a grid of the company's collection
 * users held by a companion query, and buttons to add and remove users. Both buttons first ask
 * podeAlterar. Adding saves a new record, searches open database accounts not yet listed for the
 * company and posts the choice. Removing asks for confirmation, deletes and applies at once, then
 * reopens the grid.
 */
#include "parametros/pages/credito_icms_devolucao/credito_usuarios_cobranca.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The table is keyed by its own columns: no id, no sequence.
const GradeCompanheira kUsuariosCobranca{
    .query = "QParametroUsuarioCobranca",
    .sql =
        "SELECT /*PRG#4512*/ P.CODIGO_EMPRESA, P.USUARIO FROM "
        "KORVA_VEN.PARAMETROS_USUARIO_COBRANCA P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "ORDER BY P.USUARIO",
    .tabela = "KORVA_VEN.PARAMETROS_USUARIO_COBRANCA",
    .colunaId = "CODIGO_EMPRESA;USUARIO",
    .sequencia = "",
    .colunas = {{"USUARIO", "Usuário"}},
    .aplicacao = AplicacaoGrade::Imediata};

// The open database accounts, less the users the company already lists (its code is an
// integer of the record, never typed text).
constexpr const char* kTextoUsuarios =
    "SELECT /*PRG#4512*/ USERNAME \"Usuário\" FROM DBA_USERS WHERE ACCOUNT_STATUS = 'OPEN' AND "
    "DEFAULT_TABLESPACE = 'USERS' AND USERNAME NOT IN (SELECT P.USUARIO FROM "
    "KORVA_VEN.PARAMETROS_USUARIO_COBRANCA P WHERE P.CODIGO_EMPRESA = ";

// Each box is bound to its column of the main record.
const CaixaMarcar kCaixas[] = {
    {.coluna = "BO_PERMITE_USUARIO_EXCLUIR",
     .nome = "DBPermiteUsuarioExcluir",
     .legenda = "Permitir exclusão pelo usuário que criou"},
    {.coluna = "BO_PERMITE_OUTROS_EXCLUIR",
     .nome = "DBPermiteOutroExcluir",
     .legenda = "Permitir que outros usuários excluam comentários"},
};

}  // namespace

UsuariosCobranca::UsuariosCobranca(QWidget& subPagina, RegistroDetalhe& registro,
                                   std::function<bool()> podeAlterar)
    : QObject(&subPagina), registro_(registro), podeAlterar_(std::move(podeAlterar)) {
    setObjectName(QStringLiteral("UsuariosCobranca"));
    // The companion query is made before the layout because CriaGrade is called on it; it is a
    // child of this object.
    QParametroUsuarioCobranca = new GradeCompanheiraLigada(kUsuariosCobranca, registro, this);

    auto* coluna = new QVBoxLayout(&subPagina);
    auto* grupo = new QGroupBox(TextoUtf8("Comentários"), &subPagina);
    grupo->setObjectName(QStringLiteral("gbxComentariosCobranca"));
    auto* linhas = new QVBoxLayout(grupo);
    for (const CaixaMarcar& caixa : kCaixas) {
        linhas->addWidget(CriaCaixaMarcar(caixa, registro.FonteRegistro(), grupo));
    }
    auto* lista = new QHBoxLayout;
    framework::DBGrid* grade =
        QParametroUsuarioCobranca->CriaGrade(grupo, QStringLiteral("cxGridUsuarioCobranca"));
    // The grid is capped at 420 wide, and the trailing stretch keeps it and the buttons to the
    // left.
    grade->setMaximumWidth(420);
    lista->addWidget(grade, 1);
    auto* botoes = new QVBoxLayout;
    btn_Add_Usuario = CriaBotaoAcao("btn_Add_Usuario", "Inclui Usuário", grupo);
    btn_Del_Usuario = CriaBotaoAcao("btn_Del_Usuario", "Exclui Usuário", grupo);
    botoes->addWidget(btn_Add_Usuario);
    botoes->addWidget(btn_Del_Usuario);
    botoes->addStretch();
    lista->addLayout(botoes);
    lista->addStretch();
    linhas->addLayout(lista, 1);
    coluna->addWidget(grupo, 1);

    // Clicks are tied with this object as context.
    LigaClique(*btn_Add_Usuario, *this, [this] { btn_Add_UsuarioClick(); });
    LigaClique(*btn_Del_Usuario, *this, [this] { btn_Del_UsuarioClick(); });
}

void UsuariosCobranca::Reabre() {
    // Reloads the users of the record's company.
    QParametroUsuarioCobranca->ReabreComEmpresa();
}

void UsuariosCobranca::btn_Add_UsuarioClick() {
    // Without permission the click does nothing.
    if (!podeAlterar_()) return;
    registro_.GravaRegistroNovo();
    // The search text ends open at "CODIGO_EMPRESA = ", so the company code and the closing
    // parenthesis are appended; for company 5 it ends "= 5) ORDER BY USERNAME".
    const std::string texto =
        std::string(kTextoUsuarios) + registro_.CodigoEmpresaTexto() + ") ORDER BY USERNAME";
    const db::Value usuario = registro_.Pesquisa().Open(texto, 1, 1, 2, framework::pgWordSearch);
    // A null value means nothing was chosen, and nothing is inserted.
    if (usuario.isNull()) return;
    db::Query& usuarios = QParametroUsuarioCobranca->Query;
    // Insert needs an open query, so a closed one is first reopened for the company.
    if (!usuarios.Active()) Reabre();
    usuarios.Insert();
    usuarios.FieldByName("USUARIO").SetAsVariant(usuario);
    usuarios.Post();  // written at once by the grid's after-post
}

void UsuariosCobranca::btn_Del_UsuarioClick() {
    if (!podeAlterar_()) return;
    db::Query& usuarios = QParametroUsuarioCobranca->Query;
    // An inactive or empty list has nothing to delete, so no confirmation is asked.
    if (!usuarios.Active() || usuarios.IsEmpty()) return;
    if (framework::Confirma(QStringLiteral("Você tem certeza que deseja excluir o registro?")) !=
        QMessageBox::Yes) {
        return;
    }
    // The deletion is applied to the table at once, and the grid is reopened to show the stored
    // rows.
    usuarios.DeleteAndApply();
    Reabre();
}

}  // namespace korva::parametros
