/*
 * Lists the head-office companies, those that no FILIAL row names as its CODIGO_EMPRESA_FILIAL,
 * with their PARTICIPA_CREDITO_COBRANCA flag in a grid where only that flag is editable, as a
 * check box. Ticking a box posts the row. BeforePost writes the flag with its own UPDATE, and
 * AfterPost then commits the cached updates, so the list's cache never keeps pending edits.
 * Without the alter right, the grid is read-only and BeforePost aborts. ExibeModal builds the
 * dialog on the stack, runs it modally and destroys it when exec returns.
 */
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_participa_credito_cobranca.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/controls/db_grid.h"

namespace korva::parametros {

namespace {

// The aliases "Codigo" and "Razão_Social" are the names that kColunas, the grid and
// Q_EmpresaBeforePost look fields up by, so renaming one means changing all of them.
constexpr const char* kEmpresas =
    "SELECT /*PRG#4512*/ E.CODIGO_EMPRESA \"Codigo\", E.RAZAO_SOCIAL \"Razão_Social\", "
    "E.NOME_FANTASIA \"Nome Fantasia\", E.CGC \"CGC\", E.PARTICIPA_CREDITO_COBRANCA FROM "
    "KORVA_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.FILIAL F WHERE "
    "F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA) ORDER BY E.CODIGO_EMPRESA";

// Changes one company, found by its code, and binds both parameters by name from the posted row.
constexpr const char* kGravaParticipacao =
    "UPDATE /*PRG#4512*/ KORVA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = "
    ":PARTICIPA_CREDITO_COBRANCA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

constexpr const char* kParticipa = "PARTICIPA_CREDITO_COBRANCA";

struct Coluna {
    const char* campo;
    const char* titulo;
};

// Field alias paired with grid caption. AfterOpen applies these on every open, so each campo must
// match an alias in kEmpresas. "Nome Fantasia" has no entry because the grid hides it.
constexpr Coluna kColunas[] = {{"Codigo", "Filial"},
                               {"Razão_Social", "Razão Social"},
                               {"CGC", "CGC"},
                               {kParticipa, "Incluir"}};

}  // namespace

TF_ParametrosVendaDetalheParticipaCreditoCobranca::
    TF_ParametrosVendaDetalheParticipaCreditoCobranca(db::Connection& conexao, bool podeAlterar,
                                                      QWidget* parent)
    : TCF_Single_FormXE(parent), Q_Empresa(&conexao), conexao_(conexao), podeAlterar_(podeAlterar) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheParticipaCreditoCobranca"));
    setWindowTitle(QStringLiteral("Participa Crédito e Cobrança"));

    Q_Empresa.SetName("Q_Empresa");
    Q_Empresa.SetSQLText(kEmpresas);
    // Edits stay in the cache, which is never applied: each flag has its own statement.
    Q_Empresa.SetCachedUpdates(true);
    Q_Empresa.UpdateOptions().CheckRequired = false;
    Q_Empresa.AfterOpen = [](db::Query& query) {
        for (const Coluna& coluna : kColunas) {
            query.FieldByName(coluna.campo).SetDisplayLabel(coluna.titulo);
        }
    };
    // The UPDATE runs before the row is posted, so a failing statement or the abort stops the
    // post.
    Q_Empresa.BeforePost = [this](db::Query& query) { Q_EmpresaBeforePost(query); };
    // The row now holds what the database holds.
    Q_Empresa.AfterPost = [](db::Query& query) { query.CommitUpdates(); };
    DS_Empresa.SetDataSet(&Q_Empresa);

    grdEmpresas = new framework::DBGrid(ClientArea());
    grdEmpresas->setObjectName(QStringLiteral("grdEmpresas"));
    grdEmpresas->SetDataSource(&DS_Empresa);
    grdEmpresas->SetHiddenFields({QStringLiteral("Nome Fantasia")});
    grdEmpresas->SetEditableFields({QString::fromUtf8(kParticipa)});
    grdEmpresas->SetCheckFields({QString::fromUtf8(kParticipa)});
    // Shared master data: without the alter right nothing can be ticked.
    grdEmpresas->SetReadOnly(!podeAlterar_);
    grdEmpresas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ClientLayout()->addWidget(grdEmpresas, 1);
    setMinimumSize(640, 320);

    // The list is opened before its columns are looked up, and ColumnOf gives a negative index
    // when the column is absent, which the check below skips.
    AbreLista();
    // The company's name takes the width the codes and flags leave.
    const int razaoSocial = grdEmpresas->Model().ColumnOf(QStringLiteral("Razão_Social"));
    if (razaoSocial >= 0) {
        grdEmpresas->horizontalHeader()->setSectionResizeMode(razaoSocial, QHeaderView::Stretch);
    }
}

TF_ParametrosVendaDetalheParticipaCreditoCobranca::
    ~TF_ParametrosVendaDetalheParticipaCreditoCobranca() {
    // The grid lets go of the list before the list goes.
    grdEmpresas->SetDataSource(nullptr);
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::AbreLista() {
    Q_Empresa.Close();
    Q_Empresa.Open();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::Q_EmpresaBeforePost(db::Query& query) {
    if (!podeAlterar_) db::Abort();
    // Any non-zero value counts as ticked and is written back as 1, so a stored 2 becomes 1 on the
    // next post.
    const bool participa = query.FieldByName(kParticipa).AsInteger() != 0;
    conexao_.ExecSQL(kGravaParticipacao,
                     {{kParticipa, db::Value(participa ? 1 : 0)},
                      {"CODIGO_EMPRESA", query.FieldByName("Codigo").AsVariant()}});
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::ExibeModal(db::Connection& conexao,
                                                                   bool podeAlterar,
                                                                   QWidget* parent) {
    // A stack object, so the destructor, which detaches the grid, runs as soon as the dialog
    // closes.
    TF_ParametrosVendaDetalheParticipaCreditoCobranca dialogo(conexao, podeAlterar, parent);
    dialogo.exec();
}

}  // namespace korva::parametros
