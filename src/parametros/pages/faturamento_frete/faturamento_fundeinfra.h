#pragma once

// The sub-page " Fundeinfra " of the billing page: the payable title the ERP generates to
// collect the Fundeinfra contribution: whether to generate it, its tax type, account and cost
// object, supplier, title species, local company, document prefix, due day and collection
// mode. The six coded fields show their descriptions in labels of the screen, filled by their
// exit rules each time the sub-page is shown.

#include <QObject>
#include <memory>
#include <vector>

class QWidget;

namespace korva::framework {
class DBCheckBox;
}

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class RegistroDetalhe;
class RegrasContaObjetoCusto;
class SequenciaPassos;

class FaturamentoFundeinfra : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (tbsFundeinfra). `planoContasUnificado` and
    // `validaObjetoCusto` are the screen's state (vValidaObjetoCustoDaContaContabil).
    FaturamentoFundeinfra(QWidget& folha, RegistroDetalhe& registro,
                          const int& planoContasUnificado, bool& validaObjetoCusto);
    ~FaturamentoFundeinfra() override;

    framework::DBCheckBox* cbkGerarFundeinfra;
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // The box's rule: the six coded fields follow it; clearing it while the record is edited
    // empties their columns and labels.
    void cbkGerarFundeinfraClick();
    // Showing the sub-page: the exit rules fill the labels, stopping at the first refusal.
    void tbsFundeinfraShow();
    // A cost object chosen from its list: its exit rule without the account check.
    void ObjetoCustoEscolhido();
    void dbeEspecieExit(CampoCodificadoLigado& campo);

    // Save step 2: the account, and the cost object the account requires.
    void ContribuiGravacao(SequenciaPassos& passos);
    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    void esvaziaRotulos();

    QWidget& folha_;
    RegistroDetalhe& registro_;
    bool& validaObjetoCusto_;
    std::vector<CampoCodificadoLigado*> campos_;
    std::unique_ptr<RegrasContaObjetoCusto> contaObjeto_;
    CaixaHabilitadoraLigada* gerar_ = nullptr;
};

}  // namespace korva::parametros
