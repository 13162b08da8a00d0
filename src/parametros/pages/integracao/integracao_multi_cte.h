#pragma once

// The sub-page "Multi CTe" of the integration page: the integration that issues transport
// documents: its API, the branch code, the two entry categories, and the account and cost
// object of the financial distribution (the leaf-account rules of the billing page's
// Fundeinfra, with this sub-page's columns and messages).

#include <QObject>
#include <memory>
#include <vector>

class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class RegistroDetalhe;
class RegrasContaObjetoCusto;
class SequenciaPassos;

class IntegracaoMultiCte : public QObject {
    Q_OBJECT
  public:
    IntegracaoMultiCte(QWidget& folha, RegistroDetalhe& registro, const int& planoContasUnificado,
                       bool& validaObjetoCusto);
    ~IntegracaoMultiCte() override;

    framework::DBCheckBox* ckbAtivarIntegracaoMultiCTe;
    framework::DBEdit* edtCodigoFilialIntegracaoMultiCTe;
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // The sub-page's fields follow the box; clearing it while editing empties their columns.
    void HabilitaMultiCTe(bool ligado);
    void edtAPIIntegracaoMultiCTeExit(CampoCodificadoLigado& campo);

    // Save steps 1 (the two categories) and 3 (account and cost object).
    void ContribuiGravacao(SequenciaPassos& passos);

  private:
    void gravacaoCategorias();

    QWidget& folha_;
    RegistroDetalhe& registro_;
    bool& validaObjetoCusto_;
    std::vector<CampoCodificadoLigado*> campos_;
    std::unique_ptr<RegrasContaObjetoCusto> contaObjeto_;
    CaixaHabilitadoraLigada* ativar_ = nullptr;
};

}  // namespace korva::parametros
