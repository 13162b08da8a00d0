#pragma once

// The page "Devolução Nota de Saída" of the detail screen: how a customer return abates the
// open title, how an abatement already granted is cancelled on the receivable and on the
// payable title, how a return is compensated (bank account and settlement types), the
// weight-loss limit and a few options of the return's entry.

#include <QObject>
#include <vector>

class QGroupBox;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaDevolucao : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls inside `folha` (the screen's TabSheet24).
    PaginaDevolucao(QWidget& folha, RegistroDetalhe& registro);

    framework::DBCheckBox* DBCheckBox16;  // "Utiliza Abatimento de Título"
    QGroupBox* gbxCancelamentoReceber;
    QGroupBox* gbxCancelamentoPagar;
    QGroupBox* gbxCompensacaoDevolucao;
    QGroupBox* gbxQuebraPeso;
    framework::DBEdit* dbeLimiteQuebraPeso;

    // The coded field of a code column (CODIGO_BAIXA_DEVOLUCAO, CONTA_BANCARIA, ...).
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // "Tipo Baixa" shows exactly while the abatement is used.
    void DBCheckBox16Click();
    // The cancellation codes (instruction, payable occurrence, commission species) cancel an
    // abatement granted by a return: they are usable only while the abatement is used, and
    // read-only, their values kept, otherwise. Run by the show, by "Novo" and by the
    // abatement box.
    void TravaCodigosCancelamento();

    // The instruction must be an abatement that reverses no commission.
    void InstrucaoCancelamentoExit(CampoCodificadoLigado& campo);
    // Active accounts of the record's company only; a number two accounts share asks which.
    void ContaBancariaExit(CampoCodificadoLigado& campo);

    // Step 15: the abatement's visibility; step 23: the lock of the cancellation codes.
    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    QWidget* criaAbatimento(QWidget& pai);
    QGroupBox* criaGrupo(QWidget& pai, const char* nome, const char* titulo,
                         std::initializer_list<int> campos);
    void limpaContaBancaria();

    QWidget& folha_;
    RegistroDetalhe& registro_;
    std::vector<CampoCodificadoLigado*> campos_;
    CaixaHabilitadoraLigada* abatimento_ = nullptr;
    CaixaHabilitadoraLigada* travaCancelamento_ = nullptr;
};

}  // namespace korva::parametros
