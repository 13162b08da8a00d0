/*
 * Lists every failure that VerificaRegistro finds in the list screen's record and takes the user
 * to the place where a chosen failure is corrected. VerificaTodasAsRegras builds a Contexto from
 * the record and runs the check. With no failures it shows a message; otherwise it fills
 * TF_VerificaRegras with one row per Falha. The dialog holds a reference to the caller's vector,
 * so the pointer it hands back is only good while that vector lives. After the dialog closes, the
 * chosen rule's LocalCorrecao is used three times, in order: to build the detail pages, to unlock
 * the control and to focus it.
 */
#include "parametros/validacao/verificacao.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/message_box.h"
#include "parametros/registro/telas.h"
#include "parametros/validacao/blocos.h"

namespace korva::parametros::validacao {

namespace {

// Each cell can be selected but not edited, which matches the table's NoEditTriggers setting.
QTableWidgetItem* celula(const QString& texto) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

TF_VerificaRegras::TF_VerificaRegras(const std::vector<Falha>& falhas, QWidget* parent)
    : QDialog(parent), falhas_(falhas) {
    setObjectName(QStringLiteral("TF_VerificaRegras"));
    setWindowTitle(QStringLiteral("Verificação das Regras de Gravação"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        QStringLiteral("Problemas encontrados no registro (duplo clique mostra o campo):"), this);
    titulo->setObjectName(QStringLiteral("lblProblemas"));
    layout->addWidget(titulo);

    // Each failure gets one row, and every row has three columns: rule id, message and page
    // caption.
    grdProblemas = new QTableWidget(static_cast<int>(falhas.size()), 3, this);
    grdProblemas->setObjectName(QStringLiteral("grdProblemas"));
    grdProblemas->setHorizontalHeaderLabels(
        {QStringLiteral("Regra"), QStringLiteral("Mensagem"), QStringLiteral("Página")});
    grdProblemas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProblemas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProblemas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProblemas->setWordWrap(true);
    grdProblemas->verticalHeader()->setVisible(false);
    grdProblemas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int linha = 0; linha < static_cast<int>(falhas.size()); ++linha) {
        const Falha& falha = falhas[static_cast<std::size_t>(linha)];
        // When a rule's correction place has no caption, its page cell is left empty instead of
        // built from a null text.
        const char* legenda = LocalCorrecao(*falha.regra).legenda;
        grdProblemas->setItem(linha, 0, celula(QString::fromUtf8(falha.regra->id)));
        grdProblemas->setItem(linha, 1, celula(QString::fromStdString(falha.recusa.texto)));
        grdProblemas->setItem(linha, 2, celula(legenda ? QString::fromUtf8(legenda) : QString()));
    }
    grdProblemas->resizeRowsToContents();
    grdProblemas->setMinimumSize(900, 300);
    layout->addWidget(grdProblemas, 1);
    // The column is ignored, so a double click anywhere on a row picks that row's failure. The row
    // index goes straight into falhas_ because rows are never sorted or removed.
    connect(grdProblemas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        escolhida_ = &falhas_[static_cast<std::size_t>(linha)];
        accept();
    });

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* fechar =
        botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Fechar rejects the dialog and leaves escolhida_ null, so the caller does nothing after exec.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
}

void VerificaTodasAsRegras(TelaLista& lista, QWidget& tela) {
    Contexto contexto(lista.Registro(), lista);
    const std::vector<Falha> falhas = VerificaRegistro(contexto);
    if (falhas.empty()) {
        framework::MensagemInformacao(QString::fromUtf8(kSemProblemas));
        return;
    }
    // The dialog keeps a reference to falhas, and falhas outlives the dialog here.
    TF_VerificaRegras dialogo(falhas, &tela);
    dialogo.exec();
    if (const Falha* escolhida = dialogo.Escolhida()) {
        // The detail pages are only built when the context has a detail screen; the unlock and
        // focus below run either way.
        if (TelaDetalhe* detalhe = contexto.Detalhe()) {
            ConstroiPaginasDoFoco(*detalhe, LocalCorrecao(*escolhida->regra));
        }
        LiberaCorrecao(tela, lista.Registro(), LocalCorrecao(*escolhida->regra));
        MostraFoco(tela, LocalCorrecao(*escolhida->regra));
    }
}

}  // namespace korva::parametros::validacao
