#pragma once

// "Copiar de outra empresa": for a record being created, the company whose stored parameters
// it starts from instead of the defaults.

#include <QDialog>
#include <optional>
#include <vector>

#include "parametros/ferramentas/valores_parametros.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace korva::parametros {

inline constexpr const char* kAvisoCopia =
    "Os parâmetros da empresa escolhida substituem os do registro novo, menos a empresa e os "
    "números dos jobs agendados. As listas da empresa (usuários, exceções, alçadas) não são "
    "copiadas: cadastre-as depois de gravar. Nada é gravado até \"Grava\", que valida o "
    "registro como sempre.";

class TF_CopiarEmpresa : public QDialog {
    Q_OBJECT
  public:
    TF_CopiarEmpresa(std::vector<EmpresaComParametros> empresas, QWidget* parent);

    QComboBox* cbxEmpresa;
    QLabel* lblAviso;
    QPushButton* btnCopiar;
    QPushButton* btnCancelar;

    // The company chosen, once the dialog was accepted.
    std::optional<EmpresaComParametros> Escolhida() const;

  private:
    std::vector<EmpresaComParametros> empresas_;
};

}  // namespace korva::parametros
