/*
 * Draws and drives one category caption of the property grid: a filled band with a bottom rule, an
 * arrow mark and the bold caption cut with an ellipsis, all shifted right by the category's level
 * times DBPropertyGrid::kRecuo. A left click flips the expanded state. Expande and DefineVisivel
 * only store the new state and ask the owning grid to recompute what is shown, so the grid, not
 * the category, hides or shows the rows and categories it holds.
 */
#include "framework/controls/property_grid_category.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "framework/controls/property_grid.h"

namespace korva::framework {

namespace {

const QColor kCorCategoria(0xE1, 0xE7, 0xEF);
const QColor kCorLinha(0xC8, 0xCF, 0xD8);
constexpr int kMarca = 12;  // side of the expand mark

}  // namespace

PropertyGridCategory::PropertyGridCategory(const DeclaracaoCategoria& declaracao, int nivel,
                                           PropertyGridCategory* pai, DBPropertyGrid& grade,
                                           QWidget* parent)
    : QWidget(parent),
      nome_(declaracao.nome),
      legenda_(QString::fromStdString(declaracao.legenda)),
      nivel_(nivel),
      pai_(pai),
      grade_(grade),
      expandida_(declaracao.expandida),
      visivel_(declaracao.visivel) {
    setObjectName(QString::fromStdString(nome_));
    // The caption is not a Tab stop, so keyboard movement through the grid passes over it to the
    // editors of the rows.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont negrito = font();
    negrito.setBold(true);
    setFont(negrito);
}

void PropertyGridCategory::Expande(bool on) {
    // Returning on an unchanged state spares the grid a full visibility pass.
    if (expandida_ == on) return;
    expandida_ = on;
    update();
    grade_.AtualizaVisibilidade();
}

void PropertyGridCategory::DefineVisivel(bool on) {
    if (visivel_ == on) return;
    visivel_ = on;
    grade_.AtualizaVisibilidade();
}

QSize PropertyGridCategory::sizeHint() const {
    // The height follows the bold font with 4 pixels above and below; the width only matters as a
    // minimum, since the layout stretches the caption across the grid.
    return {100, fontMetrics().height() + 8};
}

void PropertyGridCategory::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Expande(!expandida_);
        return;
    }
    QWidget::mousePressEvent(event);
}

void PropertyGridCategory::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At level 2 the indentation is 28, the mark starts at x = 32 and the caption at x = 28 + 12 +
    // 10 = 50.
    const int recuo = nivel_ * DBPropertyGrid::kRecuo;
    painter.fillRect(rect(), kCorCategoria);
    painter.setPen(kCorLinha);
    painter.drawLine(0, height() - 1, width(), height() - 1);

    // The mark: a triangle pointing right (collapsed) or down (expanded).
    QStyleOption marca;
    marca.initFrom(this);
    marca.rect = QRect(recuo + 4, (height() - kMarca) / 2, kMarca, kMarca);
    style()->drawPrimitive(
        expandida_ ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &marca,
        &painter, this);

    painter.setPen(palette().color(QPalette::WindowText));
    // The right margin of 4 and the elision keep a long caption inside the band instead of cutting
    // it at the edge.
    const QRect texto = rect().adjusted(recuo + kMarca + 10, 0, -4, 0);
    painter.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     fontMetrics().elidedText(legenda_, Qt::ElideRight, texto.width()));
}

}  // namespace korva::framework
