#pragma once

// "Comparar com outra empresa": another company the user may use, chosen from those with
// parameters, and every parameter whose value differs between the record (as it stands on the
// screen) and that company's stored one. Enter or a double click on a line closes the list and
// names its column.

#include <QDialog>
#include <string>
#include <vector>

#include "parametros/ferramentas/valores_parametros.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace korva::db {
class Connection;
}

namespace korva::parametros {

class CatalogoParametros;
class ExibicaoValores;
class GradeDiferencas;

class TF_CompararEmpresa : public QDialog {
    Q_OBJECT
  public:
    TF_CompararEmpresa(db::Connection& conexao, std::vector<EmpresaComParametros> empresas,
                       ValoresParametros deste, const CatalogoParametros& catalogo,
                       ExibicaoValores& exibicao, QWidget* parent);

    QComboBox* cbxEmpresa;
    QLabel* lblDiferencas;
    GradeDiferencas* grdDiferencas;
    QPushButton* btnMostrar;
    QPushButton* btnFechar;

    // Compares with the company at `indice` of the list.
    void Compara(int indice);
    const std::vector<Diferenca>& Diferencas() const { return diferencas_; }
    // The column chosen, or empty when the list was closed.
    const std::string& Escolhida() const { return escolhida_; }

  private:
    db::Connection& conexao_;
    std::vector<EmpresaComParametros> empresas_;
    ValoresParametros deste_;
    const CatalogoParametros& catalogo_;
    ExibicaoValores& exibicao_;
    std::vector<Diferenca> diferencas_;
    std::string escolhida_;
};

}  // namespace korva::parametros
