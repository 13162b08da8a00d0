#pragma once

// The page "ICMS" of the detail screen: how the company pays the ICMS guide (supplier,
// commitment or account, cost object, title species) and the advance ICMS-ST (account, cost
// object, species, local company, the suppliers per state, the receivable title). With the
// unified chart of accounts the account decides the cost object, through the screen's
// account routines.

#include <QObject>
#include <functional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class ContasIcms;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaIcms : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheet8). `planoContasUnificado` is the
    // screen's setting as its show reads it; `abreFornecedorUF` shows the suppliers per state.
    PaginaIcms(QWidget& folha, RegistroDetalhe& registro, ContasIcms& contas,
               const int& planoContasUnificado, std::function<void()> abreFornecedorUF);

    QGroupBox* GroupBox19;  // "Parâmetros para Pagamento da Guia de ICMS"
    QGroupBox* GroupBox20;  // "Parâmetros para ICMS-ST Antecipado"
    QLabel* Label35;        // "Empenho" or "Conta Contábil"
    QPushButton* btnConfigurarUF;
    framework::DBCheckBox* DBcheckIncluiICMSAntecipado;
    framework::DBCheckBox* DBCheckBox68;  // "Gerar TÍtulo Receber Separado ..."
    QLabel* Label106;
    framework::DBEdit* DBEdit98;  // "Dias para o Vencimento"

    CampoCodificadoLigado* Campo(const char* coluna) const;

    void FornecedorIcmsExit(CampoCodificadoLigado& campo);
    void EmpenhoIcmsExit(CampoCodificadoLigado& campo);
    void ContaIcmsStExit(CampoCodificadoLigado& campo);
    // The two receivable-title boxes, as the show sets them for the record.
    void DBCheckBox68Click();
    void DBcheckIncluiICMSAntecipadoClick();
    void btnConfigurarUFClick();

    // Step 16: the commitment's caption and the free cost objects outside the unified chart;
    // step 17: the ICMS-ST box; step 23: the receivable-title boxes.
    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    QGroupBox* criaGuia(QWidget& pai);
    QGroupBox* criaAntecipado(QWidget& pai);
    void poe(QWidget& grupo, QGridLayout& grade, int& linha, int indice);
    std::string textoObjetosIcms() const;
    std::string textoObjetosIcmsSt() const;
    void aplicaPlanoContas();

    RegistroDetalhe& registro_;
    ContasIcms& contas_;
    const int& planoContasUnificado_;
    std::function<void()> abreFornecedorUF_;
    std::vector<CampoCodificadoLigado*> campos_;
    CaixaHabilitadoraLigada* gerarSeparado_ = nullptr;
    CaixaHabilitadoraLigada* incluiAntecipado_ = nullptr;
};

}  // namespace korva::parametros
