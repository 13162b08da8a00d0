#pragma once

// The message boxes of one save. No box may wait for the user while the save holds the
// database's write lock, so the save runs its checks first with no transaction (every box
// shows and its answer is kept) and again inside the write transaction, where boxes are not
// shown: a box shown before gives the answer it got; a message new there waits for the end
// of the transaction (a stop message shows after the rollback); a question new there ends
// the transaction (PerguntaNaTransacao), to be asked once it is rolled back.

#include <QMessageBox>
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/message_box.h"

namespace korva::framework {

// One box as it is shown.
struct Caixa {
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString texto;
    QString titulo;
    QMessageBox::StandardButtons botoes = QMessageBox::Ok;
    QMessageBox::StandardButton padrao = QMessageBox::Ok;
};

// Shows the box now, whatever save is running; returns the button pressed (message_box.cpp).
QMessageBox::StandardButton ExibeCaixa(const Caixa& caixa);

// Raised inside the save's transaction by a question the save had not asked before it.
class PerguntaNaTransacao : public std::runtime_error {
  public:
    PerguntaNaTransacao()
        : std::runtime_error("Pergunta da gravação feita com o banco de dados bloqueado") {}
};

class CaixasDaGravacao {
  public:
    // The boxes of the running save from now until it ends.
    CaixasDaGravacao();
    ~CaixasDaGravacao();
    CaixasDaGravacao(const CaixasDaGravacao&) = delete;
    CaixasDaGravacao& operator=(const CaixasDaGravacao&) = delete;

    // A pass of the checks with no lock held: boxes show, unless the same box was already
    // answered in this save.
    void Perguntando();
    // A pass inside the write transaction: boxes are kept.
    void NaTransacao();
    // After the transaction ended: shows what it kept, then, when `pergunta`, asks its new
    // question (keeping the answer for the next pass).
    void MostraRetidas(bool pergunta = false);
    bool TemPerguntaPendente() const { return pendente_.has_value(); }

    // The running save's boxes, or null.
    static CaixasDaGravacao* Ativas();
    // For the message boxes: the answer given without showing, or nullopt to show it.
    std::optional<QMessageBox::StandardButton> Responde(const Caixa& caixa);
    // A box that showed, and its answer.
    void Respondida(const Caixa& caixa, QMessageBox::StandardButton resposta);

  private:
    struct Vista {
        Caixa caixa;
        QMessageBox::StandardButton resposta;
        bool usada;  // in the current pass
    };

    bool naTransacao_ = false;
    std::vector<Vista> vistas_;
    std::vector<Caixa> retidas_;
    std::optional<Caixa> pendente_;
    CaixasDaGravacao* anterior_;
};

}  // namespace korva::framework
