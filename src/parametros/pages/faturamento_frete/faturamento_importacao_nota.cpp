/*
 * Lays out and drives the stock-exit options for generic invoice import: a check box, two coded
 * fields and a grid of product groups with a filter and three bulk buttons. The check box enables
 * or disables the fields, buttons, panel and grid through a CaixaHabilitadora rule. The groups
 * grid writes to the shared group master on its own: each single post is applied at once in its
 * own transaction, while the bulk buttons change every shown row and apply them all in one
 * transaction. The show sequence re-runs the check box rule, and the save sequence posts a row
 * still being edited.
 */
#include "parametros/pages/faturamento_frete/faturamento_importacao_nota.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/handler_guard.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"
#include "parametros/patterns/transacao.h"

namespace korva::parametros {

namespace {

// Column of the group master that the grid's only editable column marks.
constexpr const char* kFlag = "BAIXA_ESTOQUE_IMPORTACAO_NOTA";

// The record column this box is bound to, the box's name, and its caption.
const CaixaMarcar kGeraSaida{"GERA_ESTOQUE_IMPORTACAO_NOTA", "DBCheckBox63",
                             "Gerar Saída do Estoque"};

// A coded field whose typed code is checked against the warehouse view with the condition below.
const CampoCodificado kAlmoxarifado{
    .coluna = "ALMOXARIFADO_ESTOQUE_NOTA",
    .edit = "DBEdit93",
    .botao = "SpeedButton42",
    .colunaDescricao = "NOME_ALMOXARIFADO_ESTOQUE_NOTA",
    // A typed code meets the list's condition: a warehouse of the record's company.
    .fonte = {"korva_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado",
              "CODIGO_EMPRESA = %CODIGO_EMPRESA%"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ a.codigo_almoxarifado \"Código\", a.nome "
        "\"Almoxarifado\" FROM korva_mat.v_almoxarifado a WHERE a.codigo_empresa = ",
    .saida = SaidaCodigo::Obrigatoria,
    .mensagem = "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ",
    .empresaNoTexto = true,
    .comparacao = 1,
    .colunaBusca = 2,
    .descricao = "DBText53",
};

// A typed type must be a stock exit, matching the filter of the lookup text.
const CampoCodificado kTipoMovimentacao{
    .coluna = "TIPO_MOVIMENTACAO_IMPORTACAO",
    .edit = "DBEdit94",
    .botao = "SpeedButton43",
    .colunaDescricao = "DESCRICAO_TIPO_MOV_IMPORTACAO",
    // A typed type meets the list's condition: a stock exit.
    .fonte = {"korva_mat.tipo_movimentacao", "descricao", "codigo_tipo_movimentacao",
              "OPERACAO = 'S'"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ m.codigo_tipo_movimentacao \"Código\", m.descricao "
        "\"Descrição\", m.operacao \"Operação\" FROM KORVA_MAT.TIPO_MOVIMENTACAO M "
        "WHERE M.OPERACAO = 'S'",
    .saida = SaidaCodigo::ObrigatoriaAviso,
    .mensagem = "Atenção! Tipo de Movimentação não cadastrado ou não é de saída!",
    .comparacao = 1,
    .colunaBusca = 2,
    .descricao = "DBText54",
};

// The box's state governs all six widgets named here; off uses the menu background color.
const CaixaHabilitadora kRegraGeraSaida{
    .caixa = "DBCheckBox63",
    .dependentes = {"DBEdit93", "DBEdit94", "SpeedButton42", "SpeedButton43", "pnlEtqOV",
                    "cxGrid1"},
    .corDesligado = framework::CorFundo::Menu,
};

// The grid reads every family/group pair with its warehouse and edits only the flag.
const GradeCompanheira kGrupos{
    .query = "Q_GeraSaidaEstoque",
    .sql =
        "SELECT /*PRG#4512*/ G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, F.NOME "
        "NOME_FAMILIA, G.BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM KORVA_MAT.GRUPO G, "
        "KORVA_MAT.FAMILIA F, KORVA_MAT.ALMOXARIFADO A WHERE G.CODIGO_FAMILIA = "
        "F.CODIGO_FAMILIA AND F.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO ORDER BY "
        "G.CODIGO_FAMILIA, G.CODIGO_GRUPO",
    .tabela = "KORVA_MAT.GRUPO",
    .colunaId = "CODIGO_FAMILIA;CODIGO_GRUPO",
    .sequencia = "",
    .colunasDescricao = {"NOME_GRUPO", "NOME_FAMILIA"},
    .colunas = {{kFlag, " "},  // the box column has no title
                {"CODIGO_FAMILIA", "Famíla"},
                {"NOME_FAMILIA", "Descrição"},
                {"CODIGO_GRUPO", "Grupo"},
                {"NOME_GRUPO", "Descrição"}},
    .colunasEditaveis = {kFlag},
    // Written by this page at once, in a transaction of its own (see aplicaMarcacao).
    .aplicacao = AplicacaoGrade::NaGravacao,
    // The product-group master is shared by all companies.
    .colunaEmpresa = "",
    .colunasMarcar = {kFlag},
};

}  // namespace

FaturamentoImportacaoNota::FaturamentoImportacaoNota(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("FaturamentoImportacaoNota"));
    db::DataSource& fonte = registro.FonteRegistro();
    // The companion grid gets its own query built from kGrupos.
    Q_GeraSaidaEstoque = new GradeCompanheiraLigada(kGrupos, registro, this);
    db::Query& grupos = Q_GeraSaidaEstoque->Query;
    // The list never gains rows; only a user who may alter changes the shared flags.
    grupos.BeforeInsert = [](db::Query&) { db::Abort(); };
    // Without alteration permission the edit is refused before it starts.
    grupos.BeforeEdit = [this](db::Query&) {
        if (!registro_.PodeAlterar()) db::Abort();
    };
    // During a bulk change emLote_ is set, so posts wait for the single apply at its end.
    grupos.AfterPost = [this](db::Query&) {
        if (!emLote_) aplicaMarcacao();
    };

    auto* coluna = new QVBoxLayout(&folha);
    DBCheckBox63 = CriaCaixaMarcar(kGeraSaida, fonte, &folha);
    coluna->addWidget(DBCheckBox63);
    auto* codigos = new QGridLayout;
    // Each coded field carries its edit, button and description label, laid out on its own grid
    // row.
    Almoxarifado = new CampoCodificadoLigado(kAlmoxarifado, registro, &folha);
    TipoMovimentacao = new CampoCodificadoLigado(kTipoMovimentacao, registro, &folha);
    PoeCampoCodificado(*codigos, 0, "Almoxarifado", *Almoxarifado);
    PoeCampoCodificado(*codigos, 1, "Tipo Movimentação", *TipoMovimentacao);
    // The fourth column takes the spare width.
    codigos->setColumnStretch(3, 1);
    coluna->addLayout(codigos);

    auto* filtro = new QHBoxLayout;
    edtFiltroGrupos = new QLineEdit(&folha);
    edtFiltroGrupos->setObjectName(QStringLiteral("edtFiltroGrupos"));
    edtFiltroGrupos->setPlaceholderText(QStringLiteral("Filtrar famílias e grupos"));
    edtFiltroGrupos->setClearButtonEnabled(true);
    auto* rotuloFiltro = new QLabel(QStringLiteral("Filtro"), &folha);
    rotuloFiltro->setBuddy(edtFiltroGrupos);
    filtro->addWidget(rotuloFiltro);
    filtro->addWidget(edtFiltroGrupos, 1);
    coluna->addLayout(filtro);

    auto* linha = new QHBoxLayout;
    framework::DBGrid* grade = Q_GeraSaidaEstoque->CriaGrade(&folha, QStringLiteral("cxGrid1"));
    // This object filters the grid's events so that leaving the grid posts a pending row.
    grade->installEventFilter(this);
    linha->addWidget(grade, 1);
    pnlEtqOV = new QWidget(&folha);
    pnlEtqOV->setObjectName(QStringLiteral("pnlEtqOV"));
    auto* botoes = new QVBoxLayout(pnlEtqOV);
    botoes->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodosEtqOV = CriaBotaoAcao("b_SelecionarTodosEtqOV", "Marcar Todos", pnlEtqOV);
    b_DesmarcarTodosEtqOv = CriaBotaoAcao("b_DesmarcarTodosEtqOv", "Desmarcar Todos", pnlEtqOV);
    b_InverterSelecaoEtqOV = CriaBotaoAcao("b_InverterSelecaoEtqOV", "Inverter Seleção", pnlEtqOV);
    for (QToolButton* b : {b_SelecionarTodosEtqOV, b_DesmarcarTodosEtqOv, b_InverterSelecaoEtqOV}) {
        botoes->addWidget(b);
    }
    botoes->addStretch();
    linha->addWidget(pnlEtqOV);
    coluna->addLayout(linha, 1);

    // Each keystroke re-filters the grid; the bulk buttons act on the rows this filter leaves
    // shown.
    connect(edtFiltroGrupos, &QLineEdit::textChanged, this,
            [grade](const QString& texto) { grade->Filtra(texto); });
    LigaClique(*b_SelecionarTodosEtqOV, *this,
               [this] { AplicaAosGruposExibidos(AcaoGrupos::Marca); });
    LigaClique(*b_DesmarcarTodosEtqOv, *this,
               [this] { AplicaAosGruposExibidos(AcaoGrupos::Desmarca); });
    LigaClique(*b_InverterSelecaoEtqOV, *this,
               [this] { AplicaAosGruposExibidos(AcaoGrupos::Inverte); });
    // Created last, after every widget it names exists on the sheet.
    RegraGeraSaida = new CaixaHabilitadoraLigada(kRegraGeraSaida, folha, registro);
}

// Re-applies the enable rule to the box's current state.
void FaturamentoImportacaoNota::DBCheckBox63Click() {
    RegraGeraSaida->Click();
}

// Close then open re-reads the master from the database.
void FaturamentoImportacaoNota::Recarrega() {
    Q_GeraSaidaEstoque->Query.Close();
    Q_GeraSaidaEstoque->Query.Open();
}

// Only a row in Edit or Insert is posted; a browsing query is left as it is.
void FaturamentoImportacaoNota::PostaGrupoPendente() {
    db::Query& grupos = Q_GeraSaidaEstoque->Query;
    if (grupos.State() == db::DataSetState::Edit || grupos.State() == db::DataSetState::Insert) {
        grupos.Post();
    }
}

// On success CommitUpdates clears the applied change log; on failure the cached changes are
// discarded and the error goes on up.
void FaturamentoImportacaoNota::aplicaMarcacao() {
    db::Query& grupos = Q_GeraSaidaEstoque->Query;
    try {
        NaTransacao(*grupos.GetConnection(), [&grupos] { grupos.ApplyUpdates(); });
    } catch (...) {
        // The list shows what the master holds: nothing stays pending.
        grupos.CancelUpdates();
        throw;
    }
    grupos.CommitUpdates();
}

// Nothing happens without alteration permission or with a closed list.
void FaturamentoImportacaoNota::AplicaAosGruposExibidos(AcaoGrupos acao) {
    if (!registro_.PodeAlterar()) return;
    db::Query& grupos = Q_GeraSaidaEstoque->Query;
    if (!grupos.Active()) return;
    // A pending row is posted first, so it is applied on its own before the bulk change.
    PostaGrupoPendente();
    framework::DBGrid& grade = *Q_GeraSaidaEstoque->Grade();
    // Re-applying the current filter reads and filters every row, so the shown list is complete.
    grade.Filtra(grade.Filtro());  // every row read and filtered
    const framework::DataSetModel& modelo = grade.Model();
    const int colunaFamilia = modelo.ColumnOf(QStringLiteral("CODIGO_FAMILIA"));
    const int colunaGrupo = modelo.ColumnOf(QStringLiteral("CODIGO_GRUPO"));
    // Keys are gathered before editing, because Locate moves the cursor and the edits could change
    // which rows are shown.
    std::vector<std::pair<std::int64_t, std::int64_t>> exibidos;
    for (int linha : grade.LinhasExibidas()) {
        exibidos.emplace_back(modelo.index(linha, colunaFamilia).data().toLongLong(),
                              modelo.index(linha, colunaGrupo).data().toLongLong());
    }
    emLote_ = true;
    try {
        NaTransacao(*grupos.GetConnection(), [&] {
            // A key no longer in the query is skipped.
            for (const auto& [familia, grupo] : exibidos) {
                if (!grupos.Locate("CODIGO_FAMILIA;CODIGO_GRUPO",
                                   {db::Value(familia), db::Value(grupo)})) {
                    continue;
                }
                const bool marcado = grupos.FieldByName(kFlag).AsInteger() == 1;
                // Marca sets 1, Desmarca sets 0, Inverte flips: a row with 1 becomes 0 and a row
                // with 0 becomes 1.
                const bool marca =
                    acao == AcaoGrupos::Marca || (acao == AcaoGrupos::Inverte && !marcado);
                // Marca and Desmarca skip rows already in the wanted state; Inverte changes every
                // row it finds.
                if (acao != AcaoGrupos::Inverte && marca == marcado) continue;
                grupos.Edit();
                grupos.FieldByName(kFlag).SetAsInteger(marca ? 1 : 0);
                grupos.Post();
            }
            // All posted changes go to the master in the one transaction.
            grupos.ApplyUpdates();
        });
    } catch (...) {
        // Reset before the cleanup, so later posts apply on their own again.
        emLote_ = false;
        // All or nothing: the list shows the master as it stayed.
        if (grupos.State() == db::DataSetState::Edit) grupos.Cancel();
        grupos.CancelUpdates();
        throw;
    }
    emLote_ = false;
    grupos.CommitUpdates();
}

bool FaturamentoImportacaoNota::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the grid posts a row still being edited.
    if (event->type() == QEvent::FocusOut) {
        // Focus lost to a popup or to another window keeps the row in edit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // The post runs through RunHandler, which is given any error it raises.
            framework::RunHandler([this] { PostaGrupoPendente(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FaturamentoImportacaoNota::ContribuiExibicao(SequenciaPassos& passos) {
    // With an active record the check box rule is run again at show time.
    passos.Adiciona(22, "Faturamento: saída de estoque da importação genérica", [this] {
        const db::Query& registro = registro_.Registro();
        if (!registro.Active()) return;
        DBCheckBox63Click();
    });
}

void FaturamentoImportacaoNota::ContribuiGravacao(SequenciaPassos& passos) {
    // The save sequence posts a row still in edit; the post applies it through AfterPost.
    passos.Adiciona(5, "Faturamento: linha pendente da importação genérica",
                    [this] { PostaGrupoPendente(); });
}

}  // namespace korva::parametros
