#pragma once

// "Verifica": every checking rule of the save run against the record as it stands, without
// writing, asking or scheduling anything, and every problem listed at once. Choosing a
// problem shows its page and focuses the control where it is corrected.

#include <QDialog>
#include <vector>

#include "parametros/validacao/interpretador.h"

class QTableWidget;

namespace korva::parametros {
class TelaLista;
}

namespace korva::parametros::validacao {

inline constexpr const char* kSemProblemas =
    "Nenhum problema encontrado: o registro atende a todas as regras de gravação.";

// The list of problems: rule, message and page, one line each. A double click on a line
// closes the list and names that problem.
class TF_VerificaRegras : public QDialog {
    Q_OBJECT
  public:
    TF_VerificaRegras(const std::vector<Falha>& falhas, QWidget* parent);

    QTableWidget* grdProblemas;
    // The problem double-clicked, or null when the list was closed.
    const Falha* Escolhida() const { return escolhida_; }

  private:
    const std::vector<Falha>& falhas_;
    const Falha* escolhida_ = nullptr;
};

// Checks the list screen's record: a message when nothing fails, otherwise the list over the
// detail screen `tela`; the problem chosen there is shown on its page.
void VerificaTodasAsRegras(TelaLista& lista, QWidget& tela);

}  // namespace korva::parametros::validacao
