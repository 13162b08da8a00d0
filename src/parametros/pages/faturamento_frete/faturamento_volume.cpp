/*
 * Shows and edits the set of products whose ASSUME_VOLUME_NOTA flag is 1, through a companion grid
 * bound to the product table. The constructor lays out a caption, the grid and two action buttons.
 * Recarrega lists every flagged product; the add button picks an unflagged product by lookup,
 * loads just that row and flags it; the delete button clears the flag of the current row. Both
 * changes go through marca, which edits and posts the one field and then reloads, so a cleared
 * product drops out of the grid.
 */
#include "parametros/pages/faturamento_frete/faturamento_volume.h"

#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The decode turns a product parameter of 0 into a comparison of the column with itself, so 0
// matches every product and any other value matches only that product. The flag parameter then
// filters the rows: (0, 1) gives all flagged products, and (p, 0) gives product p only while it is
// still unflagged.
const GradeCompanheira kVolumeProduto{
    .query = "Q_VolumeProduto",
    .sql =
        "select /*PRG#4512*/ p.sequencial_produto, p.codigo_produto, p.descricao, "
        "p.assume_volume_nota from korva_ven.produto p where sequencial_produto = "
        "decode(:sequencial_produto,0,sequencial_produto,:sequencial_produto) and "
        "p.assume_volume_nota = :assume_volume_nota order by p.descricao",
    .tabela = "korva_ven.produto",
    .colunaId = "SEQUENCIAL_PRODUTO",
    .sequencia = "",
    .colunas = {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Descrição"}},
    // The product master is shared by all companies: no company column.
    .colunaEmpresa = "",
};

// Offers only unflagged products, so the add button never proposes one that is already in the
// grid.
constexpr const char* kSqlProdutosSemVolume =
    "SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO \"Produto\", CODIGO_PRODUTO \"Código\", DESCRICAO "
    "\"Descrição\" FROM KORVA_VEN.PRODUTO WHERE ASSUME_VOLUME_NOTA = 0";

}  // namespace

FaturamentoVolume::FaturamentoVolume(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("FaturamentoVolume"));
    // Its Query is the single dataset that abre reopens and marca edits, and the grid built below
    // displays it.
    Q_VolumeProduto = new GradeCompanheiraLigada(kVolumeProduto, registro, this);
    auto* coluna = new QVBoxLayout(&folha);
    auto* legenda = new QLabel(
        QStringLiteral(
            "Inclua aqui os produtos que devem assumir a quantidade de volume da Nota Fiscal"),
        &folha);
    legenda->setObjectName(QStringLiteral("lblVolumeProduto"));
    coluna->addWidget(legenda);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Q_VolumeProduto->CriaGrade(&folha, QStringLiteral("cxVolumeProduto")), 1);
    auto* botoes = new QVBoxLayout;
    btnAdicionaVolume = CriaBotaoAcao("btnAdicionaVolume", "Ad&iciona", &folha);
    btnExcluirVolume = CriaBotaoAcao("btnExcluirVolume", "Excl&ui", &folha);
    botoes->addWidget(btnAdicionaVolume);
    botoes->addWidget(btnExcluirVolume);
    botoes->addStretch();
    linha->addLayout(botoes);
    coluna->addLayout(linha, 1);
    LigaClique(*btnAdicionaVolume, *this, [this] { btnAdicionaVolumeClick(); });
    LigaClique(*btnExcluirVolume, *this, [this] { btnExcluirVolumeClick(); });
}

// The parameters are set between Close and Open so that the reopened query applies the new filter.
void FaturamentoVolume::abre(const db::Value& produto, int assumeVolume) {
    db::Query& query = Q_VolumeProduto->Query;
    query.Close();
    query.ParamByName("sequencial_produto").SetValue(produto);
    query.ParamByName("assume_volume_nota").SetValue(db::Value(assumeVolume));
    query.Open();
}

void FaturamentoVolume::Recarrega() {
    abre(db::Value(0), 1);
}

void FaturamentoVolume::marca(int assumeVolume) {
    // The product master is shared data: only a user who may alter writes it.
    if (!registro_.PodeAlterar()) db::Abort();
    db::Query& query = Q_VolumeProduto->Query;
    query.Edit();
    query.FieldByName("ASSUME_VOLUME_NOTA").SetAsInteger(assumeVolume);
    query.Post();  // written at once by the list's after-post
    Recarrega();
}

void FaturamentoVolume::btnAdicionaVolumeClick() {
    if (!registro_.PodeAlterar()) return;
    const db::Value produto =
        registro_.Pesquisa().Open(kSqlProdutosSemVolume, 1, 1, 2, framework::pgWordSearch);
    if (produto.isNull()) return;
    // Narrows the query to the chosen product, still unflagged. An empty result means it was
    // flagged or removed meanwhile, so the full list is restored instead.
    abre(produto, 0);
    if (Q_VolumeProduto->Query.IsEmpty()) {
        Recarrega();
        return;
    }
    // The query now holds only the chosen row, so marca flags exactly that product before
    // reloading the full list.
    marca(1);
}

void FaturamentoVolume::btnExcluirVolumeClick() {
    db::Query& query = Q_VolumeProduto->Query;
    if (!query.Active() || query.IsEmpty()) return;
    if (!registro_.PodeAlterar()) return;
    if (framework::Confirma(QStringLiteral("Deseja excluir o registro?")) != QMessageBox::Yes) {
        return;
    }
    // Clears the flag on the current row. The reload that marca runs filters on flag 1, so the
    // product no longer appears.
    marca(0);
}

}  // namespace korva::parametros
