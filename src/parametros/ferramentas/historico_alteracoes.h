#pragma once

// "Histórico de alterações": the change log of the record's company, newest first, each change
// with its date, user, the parameter's caption and page, and the value before and after as the
// screen shows them. Filtered by page and by parameter; Enter or a double click on a change
// closes the list and names its column.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "db/value.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korva::db {
class Connection;
}

namespace korva::parametros {

class CatalogoParametros;
class ExibicaoValores;

struct AlteracaoRegistrada {
    QString data;  // "dd/mm/aaaa hh:mm:ss"
    QString usuario;
    std::string coluna;
    QString legenda;
    QString pagina;
    QString anterior;  // as shown
    QString atual;
};

// The log rows of the company's parameters, newest first.
std::vector<AlteracaoRegistrada> LeHistorico(db::Connection& conexao, const db::Value& empresa,
                                             const CatalogoParametros& catalogo,
                                             ExibicaoValores& exibicao);

class TF_HistoricoAlteracoes : public QDialog {
    Q_OBJECT
  public:
    TF_HistoricoAlteracoes(std::vector<AlteracaoRegistrada> alteracoes, QWidget* parent);

    QComboBox* cbxPagina;
    QLineEdit* edtParametro;
    QLabel* lblAlteracoes;
    QTableWidget* grdHistorico;
    QPushButton* btnMostrar;
    QPushButton* btnFechar;

    // The changes listed now (after the filters), in order.
    std::vector<const AlteracaoRegistrada*> Listadas() const;
    // The column chosen, or empty when the list was closed.
    const std::string& Escolhida() const { return escolhida_; }

  private:
    void filtra();
    void escolhe(int linha);

    std::vector<AlteracaoRegistrada> alteracoes_;
    std::vector<const AlteracaoRegistrada*> listadas_;
    std::string escolhida_;
};

}  // namespace korva::parametros
