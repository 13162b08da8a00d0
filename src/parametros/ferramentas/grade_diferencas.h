#pragma once

// The list of parameters whose values differ between two sides (this company and another, or
// this record and a file): caption, page and both values as the screen shows them. Enter or a
// double click on a line names its column.

#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "parametros/ferramentas/linhas_companheiras.h"
#include "parametros/ferramentas/valores_parametros.h"

namespace korva::parametros {

class CatalogoParametros;
class ExibicaoValores;

class GradeDiferencas : public QTableWidget {
    Q_OBJECT
  public:
    GradeDiferencas(const QString& objectName, QWidget* parent);

    // The parameters first, then the companion rows (which name no column).
    void Preenche(const std::vector<Diferenca>& diferencas, const CatalogoParametros& catalogo,
                  ExibicaoValores& exibicao, const QString& deste, const QString& doOutro,
                  const std::vector<DiferencaCompanheira>& linhas = {},
                  const std::optional<int>& empresaDoOutro = {});
    // The column of a line; empty for none.
    std::string ColunaDaLinha(int linha) const;

    // A line was chosen (Enter, double click).
    std::function<void(const std::string& coluna)> AoEscolher;
};

// A read-only cell.
QTableWidgetItem* CelulaSomenteLeitura(const QString& texto);

}  // namespace korva::parametros
