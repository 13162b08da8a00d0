#pragma once

// The sub-page "Cancelamento Nota" of the billing page: how a cancelled invoice is written off
// (settlement type, collection instruction), the stock movement that reverses it, and whether
// the goods come back through a physical reception or automatically into a destination.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "db/value.h"

class QGroupBox;
class QWidget;

namespace korva::framework {
class DBCheckBox;
}

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class RegistroDetalhe;

class FaturamentoCancelamento : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (TabSheet19). `permiteEnderecarCamara` tells whether
    // this workstation addresses cold chambers (read by the screen's show).
    FaturamentoCancelamento(QWidget& folha, RegistroDetalhe& registro,
                            std::function<int()> permiteEnderecarCamara);

    framework::DBCheckBox* chkExigeRecpFisRetEstCancelamento;
    framework::DBCheckBox* cxRetornoAutomatico;
    QGroupBox* grExigeRecepcao;

    // The coded field of a column (CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO,
    // TIPO_MOV_ESTOQUE_CANCELAMENTO, CODIGO_DESTINO).
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // Only stock entries whose species neither enters nor overrides the average cost.
    void dbeTipoMovEstoqueEstornoExit(CampoCodificadoLigado& campo);
    // The destination's id is stored; its code is what the user types.
    void edtDestinoRecepExit(CampoCodificadoLigado& campo);
    // A destination chosen in the lookup (by its id) becomes the record's.
    void btnDestinoEscolhido(const db::Value& id);

    // The two boxes exclude each other; the destination is usable only with the automatic
    // return. Run on each change of either box and by the show.
    void chkExigeRecpFisRetEstCancelamentoClick();
    void cxRetornoAutomaticoClick();

  private:
    void limpaDestino();
    std::string condicaoDestino() const;

    RegistroDetalhe& registro_;
    std::function<int()> permiteEnderecarCamara_;
    std::vector<CampoCodificadoLigado*> campos_;
    CaixaHabilitadoraLigada* destino_ = nullptr;
};

}  // namespace korva::parametros
