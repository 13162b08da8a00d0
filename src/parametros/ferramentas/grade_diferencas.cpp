/*
 * A read-only four-column table of differences: the parameter rows come first, then the
 * companion-table rows. Preenche fills it and stores each parameter row's column name under
 * Qt::UserRole in its caption cell. Activating a line, with Enter or a double click, reads that
 * name through ColunaDaLinha and passes it to AoEscolher. Companion rows store no column, so
 * activating them calls nothing.
 */
#include "parametros/ferramentas/grade_diferencas.h"

#include <QHeaderView>

#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/lista_escolha.h"
#include "parametros/ferramentas/valor_exibido.h"

namespace korva::parametros {

// The flags leave out ItemIsEditable, so the cell can be selected but not edited. The tooltip
// shows the full text when the column cuts it.
QTableWidgetItem* CelulaSomenteLeitura(const QString& texto) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setToolTip(texto);
    return item;
}

GradeDiferencas::GradeDiferencas(const QString& objectName, QWidget* parent)
    : QTableWidget(0, 4, parent) {
    setObjectName(objectName);
    PreparaListaEscolha(*this, QSize(960, 320));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Nothing is called when the line has no column, as for a companion row or an empty cell, or
    // when AoEscolher is unset.
    connect(this, &QTableWidget::activated, this, [this](const QModelIndex& indice) {
        const std::string coluna = ColunaDaLinha(indice.row());
        if (!coluna.empty() && AoEscolher) AoEscolher(coluna);
    });
}

void GradeDiferencas::Preenche(const std::vector<Diferenca>& diferencas,
                               const CatalogoParametros& catalogo, ExibicaoValores& exibicao,
                               const QString& deste, const QString& doOutro,
                               const std::vector<DiferencaCompanheira>& linhas,
                               const std::optional<int>& empresaDoOutro) {
    // clearContents keeps the row count, which setRowCount below then resets. The headers of
    // columns 2 and 3 are the side names the caller passes.
    clearContents();
    setHorizontalHeaderLabels(
        {QStringLiteral("Parâmetro"), QStringLiteral("Página"), deste, doOutro});
    const int parametros = static_cast<int>(diferencas.size());
    // For example, 3 parameters and 2 companion rows give 5 rows, with the companion rows at
    // indexes 3 and 4.
    setRowCount(parametros + static_cast<int>(linhas.size()));
    for (int linha = 0; linha < parametros; ++linha) {
        const Diferenca& diferenca = diferencas[static_cast<std::size_t>(linha)];
        auto* legenda = CelulaSomenteLeitura(catalogo.LegendaDaColuna(diferenca.coluna));
        legenda->setData(Qt::UserRole, QString::fromStdString(diferenca.coluna));
        // The caption cell's tooltip shows the raw column name instead of repeating the caption.
        legenda->setToolTip(QString::fromStdString(diferenca.coluna));
        setItem(linha, 0, legenda);
        setItem(linha, 1, CelulaSomenteLeitura(catalogo.PaginaDaColuna(diferenca.coluna)));
        setItem(linha, 2, CelulaSomenteLeitura(exibicao.Texto(diferenca.coluna, diferenca.deste)));
        // Only the other side's value is formatted with empresaDoOutro; this side's value is
        // formatted without it.
        setItem(linha, 3,
                CelulaSomenteLeitura(
                    exibicao.Texto(diferenca.coluna, diferenca.doOutro, empresaDoOutro)));
    }
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const DiferencaCompanheira& linha = linhas[static_cast<std::size_t>(i)];
        setItem(parametros + i, 0, CelulaSomenteLeitura(linha.legenda));
        setItem(parametros + i, 1, CelulaSomenteLeitura(linha.pagina));
        setItem(parametros + i, 2, CelulaSomenteLeitura(linha.deste));
        setItem(parametros + i, 3, CelulaSomenteLeitura(linha.doOutro));
    }
    // Only the first three widths are set; the last column keeps the header's own sizing.
    setColumnWidth(0, 260);
    setColumnWidth(1, 220);
    setColumnWidth(2, 180);
    // The first cell becomes current when there are rows, so a line is already selected.
    if (rowCount() > 0) setCurrentCell(0, 0);
}

std::string GradeDiferencas::ColunaDaLinha(int linha) const {
    const QTableWidgetItem* legenda = item(linha, 0);
    // Companion rows never set Qt::UserRole, so they and empty lines give an empty string.
    return legenda ? legenda->data(Qt::UserRole).toString().toStdString() : std::string();
}

}  // namespace korva::parametros
