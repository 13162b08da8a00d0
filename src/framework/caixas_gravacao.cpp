/*
 * Holds the message boxes of the running save. The constructor makes the object the active one and
 * the destructor restores the previous one, so nested saves stack. Responde first replays unused
 * recorded answers; inside the transaction it holds messages back and throws on a new question.
 * MostraRetidas later shows what was held and, when asked, the pending question, recording each
 * answer through Respondida.
 */
#include "framework/caixas_gravacao.h"

#include <utility>

namespace korva::framework {

namespace {

CaixasDaGravacao*& ativas() {
    static CaixasDaGravacao* caixas = nullptr;
    return caixas;
}

bool mesma(const Caixa& a, const Caixa& b) {
    return a.icone == b.icone && a.texto == b.texto && a.titulo == b.titulo && a.botoes == b.botoes;
}

bool pergunta(const Caixa& caixa) {
    return (caixa.botoes & (QMessageBox::Yes | QMessageBox::No)) != 0;
}

}  // namespace

CaixasDaGravacao::CaixasDaGravacao() : anterior_(ativas()) {
    ativas() = this;
}

CaixasDaGravacao::~CaixasDaGravacao() {
    ativas() = anterior_;
}

CaixasDaGravacao* CaixasDaGravacao::Ativas() {
    return ativas();
}

// Resetting usada lets each recorded answer be replayed once in the new pass.
void CaixasDaGravacao::Perguntando() {
    naTransacao_ = false;
    for (Vista& vista : vistas_) vista.usada = false;
}

void CaixasDaGravacao::NaTransacao() {
    naTransacao_ = true;
    retidas_.clear();
    pendente_.reset();
    for (Vista& vista : vistas_) vista.usada = false;
}

std::optional<QMessageBox::StandardButton> CaixasDaGravacao::Responde(const Caixa& caixa) {
    // The same box twice in one pass is two boxes: each answer is matched once.
    for (Vista& vista : vistas_) {
        if (!vista.usada && mesma(vista.caixa, caixa)) {
            vista.usada = true;
            return vista.resposta;
        }
    }
    if (!naTransacao_) return std::nullopt;
    // A box with Yes or No among its buttons counts as a question; any other box is held back and
    // answered with its default button.
    if (pergunta(caixa)) {
        pendente_ = caixa;
        throw PerguntaNaTransacao();
    }
    retidas_.push_back(caixa);
    return caixa.padrao;
}

void CaixasDaGravacao::Respondida(const Caixa& caixa, QMessageBox::StandardButton resposta) {
    vistas_.push_back({caixa, resposta, true});
}

void CaixasDaGravacao::MostraRetidas(bool pergunta) {
    naTransacao_ = false;
    std::vector<Caixa> retidas = std::exchange(retidas_, {});
    for (const Caixa& caixa : retidas) Respondida(caixa, ExibeCaixa(caixa));
    std::optional<Caixa> pendente = std::exchange(pendente_, std::nullopt);
    if (pergunta && pendente) Respondida(*pendente, ExibeCaixa(*pendente));
}

}  // namespace korva::framework
