/*
 * Runs the parameter search dialog. Each change of the text in edtLocalizar asks the catalogue for
 * matches, keeps them in achados_, and refills the three-column grid, the count label and the
 * Mostrar button. A grid activation, the Mostrar button and Enter in the box all end in escolhe,
 * which stores the match in escolhido_ and accepts the dialog. An event filter on the box turns
 * Down or PageDown into a move to the grid. The catalogue is held by reference, so it must outlive
 * the dialog.
 */
#include "parametros/ferramentas/localizar_parametro.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/grade_diferencas.h"
#include "parametros/ferramentas/lista_escolha.h"

namespace korva::parametros {

TF_LocalizarParametro::TF_LocalizarParametro(const CatalogoParametros& catalogo, QWidget* parent)
    : QDialog(parent), catalogo_(catalogo) {
    setObjectName(QStringLiteral("TF_LocalizarParametro"));
    setWindowTitle(QStringLiteral("Localizar parâmetro"));
    auto* layout = new QVBoxLayout(this);

    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("&Localizar:"), this);
    rotulo->setObjectName(QStringLiteral("lblLocalizar"));
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setPlaceholderText(
        QStringLiteral("Parte da legenda, da dica ou o nome da coluna"));
    edtLocalizar->setClearButtonEnabled(true);
    // The filter lets the box catch Enter and Down before QLineEdit handles them.
    edtLocalizar->installEventFilter(this);
    rotulo->setBuddy(edtLocalizar);
    linha->addWidget(rotulo);
    linha->addWidget(edtLocalizar, 1);
    layout->addLayout(linha);

    lblResultados = new QLabel(this);
    lblResultados->setObjectName(QStringLiteral("lblResultados"));
    layout->addWidget(lblResultados);

    grdResultados = new QTableWidget(0, 3, this);
    grdResultados->setObjectName(QStringLiteral("grdResultados"));
    grdResultados->setHorizontalHeaderLabels(
        {QStringLiteral("Parâmetro"), QStringLiteral("Página"), QStringLiteral("Coluna")});
    PreparaListaEscolha(*grdResultados, QSize(900, 360));
    layout->addWidget(grdResultados, 1);
    // activated (Enter or a double click on a row, as the platform maps it) chooses that row.
    connect(grdResultados, &QTableWidget::activated, this,
            [this](const QModelIndex& indice) { escolhe(indice.row()); });

    const BotoesEscolha botoes =
        CriaBotoesEscolha(*this, *layout, [this] { escolhe(grdResultados->currentRow()); });
    btnMostrar = botoes.mostrar;
    btnFechar = botoes.fechar;

    connect(edtLocalizar, &QLineEdit::textChanged, this, &TF_LocalizarParametro::Localiza);
    // The first fill runs with empty text, which shows the hint and the catalogue's total. It must
    // come after CriaBotoesEscolha, because Localiza enables or disables btnMostrar.
    Localiza(QString());
    edtLocalizar->setFocus();
}

void TF_LocalizarParametro::Localiza(const QString& texto) {
    achados_ = catalogo_.Localiza(texto);
    grdResultados->setRowCount(static_cast<int>(achados_.size()));
    // setRowCount has already grown or shrunk the grid to the new count; setItem replaces the
    // cells of every row kept.
    for (int linha = 0; linha < grdResultados->rowCount(); ++linha) {
        const ParametroTela& achado = *achados_[static_cast<std::size_t>(linha)];
        grdResultados->setItem(linha, 0, CelulaSomenteLeitura(achado.legenda));
        grdResultados->setItem(linha, 1, CelulaSomenteLeitura(achado.Caminho()));
        grdResultados->setItem(linha, 2,
                               CelulaSomenteLeitura(QString::fromStdString(achado.coluna)));
    }
    grdResultados->setColumnWidth(0, 330);
    grdResultados->setColumnWidth(1, 330);
    // The first match is made current so that Enter in the box, which chooses currentRow, picks it
    // without a move to the grid. With no match there are no rows, currentRow is -1, and escolhe
    // ignores it.
    if (!achados_.empty()) grdResultados->setCurrentCell(0, 0);
    // The label has three cases: blank text shows the catalogue's size, no match gives the
    // "Nenhum" line, and a count of 1 takes the singular while 3 gives "3 parâmetros encontrados."
    if (texto.trimmed().isEmpty()) {
        lblResultados->setText(
            QStringLiteral("Digite o que procura: %1 parâmetros nas páginas desta tela.")
                .arg(catalogo_.Parametros().size()));
    } else if (achados_.empty()) {
        lblResultados->setText(QStringLiteral("Nenhum parâmetro encontrado."));
    } else {
        lblResultados->setText(
            achados_.size() == 1
                ? QStringLiteral("1 parâmetro encontrado.")
                : QStringLiteral("%1 parâmetros encontrados.").arg(achados_.size()));
    }
    btnMostrar->setEnabled(!achados_.empty());
}

bool TF_LocalizarParametro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtLocalizar && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Down leaves the box only when there is a row to land on; otherwise the key falls through
        // to the line edit.
        if ((tecla == Qt::Key_Down || tecla == Qt::Key_PageDown) && !achados_.empty()) {
            grdResultados->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Consuming Enter keeps the dialog's default-button handling from seeing it. With no
        // results, escolhe does nothing and the dialog stays open.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolhe(grdResultados->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_LocalizarParametro::escolhe(int linha) {
    // Rejects -1 (no current row) and any index past the current matches, so an empty list never
    // accepts.
    if (linha < 0 || linha >= static_cast<int>(achados_.size())) return;
    escolhido_ = achados_[static_cast<std::size_t>(linha)];
    accept();
}

}  // namespace korva::parametros
