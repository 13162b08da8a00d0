/*
 * Shows the module's message boxes. Each public function passes its icon, buttons and default
 * button to mostra. mostra first lets an active save's CaixasDaGravacao answer the box; otherwise
 * it shows the box through ExibeCaixa and reports the user's answer back to that save. Boxes are
 * parented to the active modal widget or window, and carry the module caption when no title is
 * given. Confirma turns any answer other than Yes, No or Cancel into Cancel or No.
 */
#include "framework/message_box.h"

#include <QApplication>

#include "framework/caixas_gravacao.h"

namespace korva::framework {

namespace {

// An open modal dialog comes first, so the box stacks above it rather than behind it; with no
// active window at all, the parent is null.
QWidget* parentForBox() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// A save that is running may answer the box without showing it (see caixas_gravacao.h).
QMessageBox::StandardButton mostra(QMessageBox::Icon icone, const QString& texto,
                                   const QString& titulo, QMessageBox::StandardButtons botoes,
                                   QMessageBox::StandardButton padrao) {
    const Caixa caixa{icone, texto, titulo, botoes, padrao};
    CaixasDaGravacao* gravacao = CaixasDaGravacao::Ativas();
    if (gravacao) {
        // When the save supplies an answer, no box appears and nothing is reported back through
        // Respondida.
        if (const auto resposta = gravacao->Responde(caixa)) return *resposta;
    }
    const QMessageBox::StandardButton resposta = ExibeCaixa(caixa);
    // Only a box that was actually shown is reported, so the save learns the answer the user gave.
    if (gravacao) gravacao->Respondida(caixa, resposta);
    return resposta;
}

}  // namespace

QMessageBox::StandardButton ExibeCaixa(const Caixa& caixa) {
    QMessageBox box(caixa.icone, caixa.titulo.isEmpty() ? kTituloModulo : caixa.titulo, caixa.texto,
                    caixa.botoes, parentForBox());
    box.setDefaultButton(caixa.padrao);
    // exec blocks until the box closes and yields the standard button that closed it.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MensagemErro(const QString& texto, const QString& titulo) {
    mostra(QMessageBox::Critical, texto, titulo, QMessageBox::Ok, QMessageBox::Ok);
}

void MensagemAviso(const QString& texto, const QString& titulo) {
    mostra(QMessageBox::Warning, texto, titulo, QMessageBox::Ok, QMessageBox::Ok);
}

void MensagemInformacao(const QString& texto, const QString& titulo) {
    mostra(QMessageBox::Information, texto, titulo, QMessageBox::Ok, QMessageBox::Ok);
}

void MensagemSimples(const QString& texto, const QString& titulo) {
    mostra(QMessageBox::NoIcon, texto, titulo, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton Confirma(const QString& texto, BotoesConfirmacao botoes,
                                     const QString& titulo) {
    const auto conjunto = botoes == BotoesConfirmacao::SimNaoCancelar
                              ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                              : QMessageBox::Yes | QMessageBox::No;
    const auto resposta = mostra(QMessageBox::Question, texto, titulo, conjunto, QMessageBox::Yes);
    // Closing the box by its title bar is no consent.
    if (resposta != QMessageBox::Yes && resposta != QMessageBox::No &&
        resposta != QMessageBox::Cancel) {
        // With SimNao such an answer becomes No; with SimNaoCancelar it becomes Cancel, a button
        // that dialog actually offered.
        return botoes == BotoesConfirmacao::SimNaoCancelar ? QMessageBox::Cancel : QMessageBox::No;
    }
    return resposta;
}

}  // namespace korva::framework
