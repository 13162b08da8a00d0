/*
 * Manages the list of suppliers per state (UF) for the record's company, in a dialog with Add and
 * Delete buttons over a grid. The grid and its query come from a companion list tied to the
 * record, and every row is written as soon as it is added or deleted. Adding runs in this order:
 * pick a supplier in a global lookup, check that its entity is active, insert a row, fill in the
 * supplier's code, state and name, then post. The before-post hook runs the two checks that stop a
 * row from being written.
 */
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_fornecedor_uf.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Companion list for the company. The query is re-read with :CODIGO_EMPRESA on each show, new rows
// take their id from the sequence, and RAZAO_SOCIAL comes from the join with the supplier table.
// With Imediata, each change is written at once.
const GradeCompanheira kFornecedorUF{
    .query = "Q_parametros_uf",
    .sql =
        "SELECT /*PRG#4512*/ U.ID_PARAMETROS_FORNECEDOR_UF, U.CODIGO_EMPRESA, U.UF, "
        "U.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM KORVA_VEN.PARAMETROS_FORNECEDOR_UF U, "
        "KORVA_MAT.FORNECEDOR F WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND "
        "U.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY 1",
    .tabela = "KORVA_VEN.PARAMETROS_FORNECEDOR_UF",
    .colunaId = "ID_PARAMETROS_FORNECEDOR_UF",
    .sequencia = "korva_ven.seq_parametros_fornecedor_uf",
    .parametroEmpresa = {},  // each show sets the company
    .colunasDescricao = {"RAZAO_SOCIAL"},
    .colunas = {{"UF", "UF"}, {"CODIGO_FORNECEDOR", "Código"}, {"RAZAO_SOCIAL", "Razão Social"}},
    .aplicacao = AplicacaoGrade::Imediata,
    .textoAdicionaUsuario = {}};

// Other rows of the same company that use the same state. Leaving out the row's own id keeps a row
// from clashing with itself. For example, row id 7 with state SP only clashes with some other SP
// row of that company.
constexpr const char* kSqlMesmaUF =
    "SELECT /*PRG#4512*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM "
    "KORVA_VEN.PARAMETROS_FORNECEDOR_UF U, KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
    "U.CODIGO_FORNECEDOR AND U.UF = :UF AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
    "U.ID_PARAMETROS_FORNECEDOR_UF <> :ID_PARAMETROS_FORNECEDOR_UF";

// The supplier's own state, used by the second before-post check.
constexpr const char* kSqlUFFornecedor =
    "SELECT /*PRG#4512*/ uf FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
    ":CODIGO_FORNECEDOR";

// The state and name that retornaUF copies into a new row.
constexpr const char* kSqlDadosFornecedor =
    "select /*PRG#4512*/ uf, razao_social from korva_mat.fornecedor where codigo_fornecedor = "
    ":codigo_fornecedor";

// Suppliers with an entity, not yet in the company's list, of a state the list does not use.
std::string textoFornecedores(const std::string& empresa) {
    // The company code is pasted into the text as it stands, in both subqueries. Both the "not yet
    // listed" and the "state not yet used" filters are therefore limited to this company.
    return "SELECT /*PRG#4512*/ F.CODIGO_FORNECEDOR \"Código\", F.UF, F.RAZAO_SOCIAL \"Razão "
           "Social\" FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.V_ENTIDADE E WHERE F.ID_ENTIDADE = "
           "E.ID_ENTIDADE AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS_FORNECEDOR_UF U "
           "WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = " +
           empresa +
           ") AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS_FORNECEDOR_UF U WHERE U.UF = "
           "F.UF AND U.CODIGO_EMPRESA = " +
           empresa + ") ORDER BY 1";
}

}  // namespace

TF_ParametrosVendaDetalheFornecedorUF::TF_ParametrosVendaDetalheFornecedorUF(
    RegistroDetalhe& registro, std::function<bool()> podeAlterar, QWidget* parent)
    : TCF_Global_FormXE(parent), registro_(registro), podeAlterar_(std::move(podeAlterar)) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheFornecedorUF"));
    setWindowTitle(QString::fromUtf8(kCaptionFornecedorUF));
    B_Visualiza = framework::CriaBotao(*ToolBar1, {"B_Visualiza", "&Visualiza", "Visualizar"});
    B_Imprime = framework::CriaBotao(*ToolBar1, {"B_Imprime", "&Imprime", "Imprimir"});
    B_Envia = framework::CriaBotao(*ToolBar1, {"B_Envia", "&Envia", "Enviar"});
    ToolButton1 = framework::CriaBotao(*ToolBar1, {"ToolButton1", "", ""});
    B_Sair = framework::CriaBotao(*ToolBar1, {"B_Sair", "&Sair", "Fechar a janela"});
    connect(B_Sair, &QToolButton::clicked, this, [this] { close(); });

    // The list reads and writes through the record's connection. Its before-post hook runs the
    // checks below on every post.
    Q_parametros_uf = new GradeCompanheiraLigada(kFornecedorUF, registro, this);
    Q_parametros_uf->ChecagensAntesDeGravar = [this](db::Query& q) {
        Q_parametros_ufBeforePost(q);
    };

    Panel16 = new QFrame(ClientArea());
    Panel16->setObjectName(QStringLiteral("Panel16"));
    auto* botoes = new QHBoxLayout(Panel16);
    botoes->setContentsMargins(0, 0, 0, 0);
    btnAdiciona = CriaBotaoAcao("btnAdiciona", "Adicionar", Panel16,
                                "Adiciona Fornecedor de UF ainda não utilizada", 80);
    btnExcluir = CriaBotaoAcao("btnExcluir", "Excluir", Panel16, "Exclui Fornecedor", 80);
    botoes->addWidget(btnAdiciona);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    ClientLayout()->addWidget(Panel16);

    // The grid is built by the companion list, so it shows that list's columns and captions.
    cxGrid1 = Q_parametros_uf->CriaGrade(ClientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // State and code as wide as they need, the name takes the rest: the columns fit the width.
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(cxGrid1, 1);
    // Both button handlers run inside RunHandler, so an exception thrown by a check or a write
    // ends inside that wrapper and not in the Qt signal.
    connect(btnAdiciona, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { btnAdicionaClick(); }); });
    connect(btnExcluir, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { btnExcluirClick(); }); });
    setMinimumSize(640, 360);
}

TF_ParametrosVendaDetalheFornecedorUF::~TF_ParametrosVendaDetalheFornecedorUF() {
    // The list lets go of its grid while the grid still exists (the client area, which holds
    // the grid, is an older child of the dialog and would go first).
    delete Q_parametros_uf;
}

void TF_ParametrosVendaDetalheFornecedorUF::showEvent(QShowEvent* event) {
    TCF_Global_FormXE::showEvent(event);
    framework::RunHandler([this] { FormShow(); });
}

void TF_ParametrosVendaDetalheFornecedorUF::FormShow() {
    // The print buttons are hidden again on every show.
    for (QToolButton* botao : {B_Visualiza, B_Imprime, B_Envia, ToolButton1}) {
        framework::MostraBotao(*ToolBar1, *botao, false);
    }
    // A user without the alter right sees the list and writes nothing.
    const bool altera = !podeAlterar_ || podeAlterar_();
    btnAdiciona->setEnabled(altera);
    btnExcluir->setEnabled(altera);
    // The list is re-read on every show, so it follows the company the record has at that moment.
    Q_parametros_uf->ReabreComEmpresa();
}

void TF_ParametrosVendaDetalheFornecedorUF::btnAdicionaClick() {
    // The lookup returns a null value when the user closes it without choosing.
    const db::Value escolhido = registro_.Pesquisa().Open(
        textoFornecedores(registro_.CodigoEmpresaTexto()), 1, 3, 3, framework::pgWordSearch);
    if (escolhido.isNull()) return;
    const auto entidade =
        module::RetornaCampo("KORVA_mat.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", escolhido);
    // A supplier with no entity id is checked as entity 0. A result of 0 stops the add before any
    // row is inserted.
    if (module::EntidadeAtiva(entidade ? db::Value(*entidade).toDouble() : 0.0) == 0) {
        framework::MensagemErro(
            QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar "
                           "o Cadastro de Entidades! "));
        return;
    }
    db::Query& lista = Q_parametros_uf->Query;
    // Insert needs an open list, so a list that was never opened is opened first for the company.
    if (!lista.Active()) Q_parametros_uf->ReabreComEmpresa();
    lista.Insert();
    try {
        lista.FieldByName("CODIGO_FORNECEDOR").SetAsVariant(escolhido);
        // If the supplier is not found here, UF and RAZAO_SOCIAL keep whatever the new row had.
        retornaUF(escolhido);
        lista.Post();  // the checks, then the row is written at once
    } catch (...) {
        // When a check or the write throws, the list is still in insert mode. Cancel drops the
        // half-filled row, and the rethrow lets RunHandler deal with the error.
        if (lista.State() == db::DataSetState::Insert) lista.Cancel();
        throw;
    }
}

void TF_ParametrosVendaDetalheFornecedorUF::retornaUF(const db::Value& codigoFornecedor) {
    db::Query fornecedor(Q_parametros_uf->Query.GetConnection());
    fornecedor.SetSQLText(kSqlDadosFornecedor);
    fornecedor.ParamByName("codigo_fornecedor").SetValue(codigoFornecedor);
    fornecedor.Open();
    if (fornecedor.IsEmpty()) return;
    db::Query& lista = Q_parametros_uf->Query;
    lista.FieldByName("UF").SetAsVariant(fornecedor.FieldByName("uf").AsVariant());
    lista.FieldByName("RAZAO_SOCIAL")
        .SetAsVariant(fornecedor.FieldByName("razao_social").AsVariant());
}

void TF_ParametrosVendaDetalheFornecedorUF::btnExcluirClick() {
    db::Query& lista = Q_parametros_uf->Query;
    // An empty list has nothing to delete: no question is asked.
    if (!lista.Active() || lista.IsEmpty() ||
        lista.FieldByName("ID_PARAMETROS_FORNECEDOR_UF").IsNull()) {
        return;
    }
    if (framework::Confirma(QStringLiteral("Deseja Realmente excluir este fornecedor?")) !=
        QMessageBox::Yes) {
        return;
    }
    // The delete is written to the table at once, not when the record is saved.
    lista.DeleteAndApply();
}

void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufBeforePost(db::Query& query) {
    // First check: no other row of the same company may have this state. The row's own company and
    // id are used as parameters.
    db::Query mesmaUF(query.GetConnection());
    mesmaUF.SetSQLText(kSqlMesmaUF);
    mesmaUF.ParamByName("UF").SetValue(query.FieldByName("UF").AsVariant());
    mesmaUF.ParamByName("CODIGO_EMPRESA").SetValue(query.FieldByName("CODIGO_EMPRESA").AsVariant());
    mesmaUF.ParamByName("ID_PARAMETROS_FORNECEDOR_UF")
        .SetValue(query.FieldByName("ID_PARAMETROS_FORNECEDOR_UF").AsVariant());
    mesmaUF.Open();
    if (!mesmaUF.IsEmpty()) {
        framework::MensagemErro(QStringLiteral(
            "Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"));
        // Aborting here stops the post, so the row is never written and btnAdicionaClick cancels
        // it.
        db::Abort();
    }
    // Second check: the row's state must equal the supplier's state in the supplier table. A
    // supplier that is not found skips this check.
    db::Query fornecedor(query.GetConnection());
    fornecedor.SetSQLText(kSqlUFFornecedor);
    fornecedor.ParamByName("CODIGO_FORNECEDOR")
        .SetValue(query.FieldByName("CODIGO_FORNECEDOR").AsVariant());
    fornecedor.Open();
    if (fornecedor.IsEmpty()) return;
    const QString ufLinha = QString::fromStdString(query.FieldByName("UF").AsString());
    const QString ufFornecedor = QString::fromStdString(fornecedor.FieldByName("uf").AsString());
    // The states are compared as exact text. A row with SP and a supplier with RJ shows "UF
    // escolhida SP é diferente da UF RJ" and aborts.
    if (ufFornecedor != ufLinha) {
        framework::MensagemErro(QStringLiteral("UF escolhida ") + ufLinha +
                                QStringLiteral(" é diferente da UF ") + ufFornecedor +
                                QStringLiteral(" do Fornecedor! Por Favor Verifique!"));
        db::Abort();
    }
}

}  // namespace korva::parametros
