#pragma once

// The page "Frete" of the detail screen: the parameters with which the ERP records the
// company's freight documents. A group "Frete CTRC" with the bills of lading received
// (payable titles, entry notes), issued (receivable titles, outgoing notes), their
// observation and the electronic bill (CT-e); the per-company control below it; the
// operation natures and the closing of sales freight in a second page set. Almost every field
// is a coded field; the CT-e switch and the delivery fee per sector govern their controls.

#include <QObject>
#include <vector>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QTabWidget;
class QWidget;

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class RegistroDetalhe;
class SequenciaPassos;

namespace frete {
struct Subpagina;
}

class PaginaFrete : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheet6). `planoContasUnificado` is the
    // screen's setting as its show reads it.
    PaginaFrete(QWidget& folha, RegistroDetalhe& registro, const int& planoContasUnificado);

    QGroupBox* gbxFreteCtrc;  // "Frete CTRC"
    QTabWidget* PageControl2;
    QWidget* TabSheet11;  // "Entradas - CTRC"
    QWidget* TabSheet12;  // "Saídas - CTRC"
    QWidget* TabSheet13;  // "Observação"
    QWidget* TabSheet14;  // "CT-e"
    QTabWidget* PageControl10;
    QWidget* tabNaturezaOperacaoCTRC;
    QWidget* tabNaturezaOperacaoNotaEntrada;
    QWidget* tabFechamentoFreteVenda;
    QGroupBox* GroupBox25;  // the CT-e settings
    QGroupBox* GroupBox7;   // the delivery fee per sector
    QCheckBox* DBCheckBox57;
    QCheckBox* ckbCalcularTaxaEntregaSetor;
    // The commitments' captions, which follow the unified chart of accounts.
    QLabel* Label18;
    QLabel* Label65;
    QLabel* Label66;

    CampoCodificadoLigado* Campo(const char* coluna) const;
    const std::vector<CampoCodificadoLigado*>& Campos() const { return campos_; }

    // The CT-e switch: its settings group is enabled exactly while it is checked.
    void DBCheckBox57Click();
    // The delivery fee per sector: its expense is editable only while the box is checked.
    void ckbCalcularTaxaEntregaSetorClick();

    // Step 5: the CT-e group; step 7: "Entradas - CTRC" in front; step 16: the commitments'
    // captions; step 30: the delivery fee.
    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    QWidget* criaCtrc(QWidget& pai);
    QWidget* criaOutras(QWidget& pai);
    QWidget* criaSubpagina(QTabWidget& conjunto, const frete::Subpagina& declarada);
    QWidget* criaCte(QTabWidget& conjunto);
    QWidget* criaFechamento(QTabWidget& conjunto);
    void aplicaPlanoContas();

    RegistroDetalhe& registro_;
    const int& planoContasUnificado_;
    std::vector<CampoCodificadoLigado*> campos_;
    CaixaHabilitadoraLigada* regraCte_ = nullptr;
    CaixaHabilitadoraLigada* regraTaxaEntrega_ = nullptr;
};

}  // namespace korva::parametros
