#pragma once

// The page "Faturamento" of the detail screen: the billing settings of the company in a row
// of sub-pages: species and series, invoice cancellation, the expedition file by e-mail, the
// electronic invoice, the DANFE additional data, the volume per product and the invoice notes.
// Above the sub-pages stands the billing parameters grid. The Fundeinfra sub-page is placed
// here and filled by its own part.

#include <QObject>
#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace korva::parametros {

class CampoCodificadoLigado;
class FaturamentoCancelamento;
class FaturamentoDanfe;
class FaturamentoEspecieSerie;
class FaturamentoFrete;
class FaturamentoGrade;
class FaturamentoImportacaoNota;
class FaturamentoNfe;
class FaturamentoVolume;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaFaturamento : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheet5). `permiteEnderecarCamara` is the
    // screen's state read at each show; `abreHistorico` shows the DANFE text's history.
    PaginaFaturamento(QWidget& folha, RegistroDetalhe& registro,
                      std::function<int()> permiteEnderecarCamara,
                      std::function<void()> abreHistorico);

    QTabWidget* PageControl4;
    QWidget* TabSheet18;              // "Espécie / Série Notas Fiscais"
    QWidget* TabSheet19;              // "Cancelamento Nota"
    QWidget* TabArquivoExpedicao;     // "Arquivo Expedição"
    QWidget* TabSheet20;              // "Nota Fiscal Eletrônica"
    QWidget* tbsFundeinfra;           // " Fundeinfra "
    QWidget* TabSheet23;              // "Importação Nota Saída (Genérica)"
    QWidget* tsDadosAdicionaisDanfe;  // "Dados Adicionais Danfe"
    QWidget* tsVolumeProduto;         // "Volume por Produto"
    QWidget* tabObservacaoNota;       // "Observações Nota"
    QWidget* tbFrete;                 // "Frete"

    FaturamentoGrade* Grade;  // DBVerticalGrid_Faturamento
    FaturamentoEspecieSerie* EspecieSerie;
    FaturamentoCancelamento* Cancelamento;
    CampoCodificadoLigado* AutoTextoExpedicao;
    FaturamentoNfe* Nfe;
    FaturamentoDanfe* Danfe;
    FaturamentoVolume* Volume;
    FaturamentoImportacaoNota* ImportacaoNota;
    FaturamentoFrete* Frete;

    // Rules of the sub-pages built elsewhere, run when the active sub-page changes.
    std::vector<std::function<void(QWidget*)>> AoMudarSubpagina;
    void PageControl4Change(int index);
    // The main page set changed: the grid's lists are read while this page is the current one.
    void PaginaPrincipalMudou(bool estaPagina);

    // The auto-text must be an e-mail template of notification process 7.
    void dbedtAutoTextoExit(CampoCodificadoLigado& campo);

    // The page's show steps (NF-e, sub-pages, the cancellation boxes) and save step (NF-e).
    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);

  private:
    QWidget* criaSubpagina(const char* nome, const char* legenda);
    void criaArquivoExpedicao();
    void criaObservacoes();

    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
