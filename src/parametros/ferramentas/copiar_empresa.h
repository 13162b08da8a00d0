#pragma once

// "Copiar de outra empresa": for a record being created, the company whose stored parameters
// it starts from instead of the defaults.

#include <QDialog>
#include <optional>
#include <vector>

#include "parametros/ferramentas/valores_parametros.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace korva::parametros {

// The notice under the choice, as the lists are left out or copied too.
inline constexpr const char* kAvisoCopia =
    "Os parâmetros da empresa escolhida substituem os do registro novo, menos a empresa e os "
    "números dos jobs agendados. As listas da empresa e a observação do bloqueio de devolução "
    "ficam de fora. Nada é gravado até \"Grava\", que valida o registro como sempre.";
inline constexpr const char* kAvisoCopiaComListas =
    "Os parâmetros da empresa escolhida substituem os do registro novo, menos a empresa e os "
    "números dos jobs agendados, e o registro é gravado em seguida, com a validação de sempre. "
    "Gravado o registro, as listas da empresa e a observação do bloqueio de devolução são "
    "copiadas, todas ou nenhuma; as linhas que o registro novo já tem e as que citam cadastros "
    "próprios da outra empresa ficam de fora e são informadas. As alçadas de crédito, comuns a "
    "todas as empresas, e as autorizações de contingência da NF-e não são copiadas.";

class TF_CopiarEmpresa : public QDialog {
    Q_OBJECT
  public:
    TF_CopiarEmpresa(std::vector<EmpresaComParametros> empresas, QWidget* parent);

    QComboBox* cbxEmpresa;
    QCheckBox* chkCopiaListas;
    QLabel* lblAviso;
    QPushButton* btnCopiar;
    QPushButton* btnCancelar;

    // The company chosen, once the dialog was accepted.
    std::optional<EmpresaComParametros> Escolhida() const;
    // Whether the company's lists and note are copied too (after the record's save).
    bool CopiaListas() const;

  private:
    std::vector<EmpresaComParametros> empresas_;
};

}  // namespace korva::parametros
