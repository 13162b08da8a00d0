#pragma once

// The page "Integração" of the detail screen: what the ERP's integration routines read to
// exchange data with outside systems (routing, trip monitoring, Safe Trace traceability,
// JCOM order entry, customer pre-registration, Multi CTe). Nothing here talks to those
// systems; every control edits a column of the record, except the Safe Trace customer list.

#include <QObject>

class QTabWidget;
class QWidget;

namespace korva::db {
class Query;
}

namespace korva::parametros {

class IntegracaoMultiCte;
class IntegracaoPreCadastro;
class IntegracaoRoteirizacao;
class IntegracaoSafeTrace;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaIntegracao : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's tabRoteirizacao). `planoContasUnificado`
    // and `validaObjetoCusto` are the screen's state the Multi CTe account rules read.
    PaginaIntegracao(QWidget& folha, RegistroDetalhe& registro, const int& planoContasUnificado,
                     bool& validaObjetoCusto);

    QTabWidget* PageControl8;
    QWidget* tabSistemaRoteirizacao;         // "Sistema de Roteirização"
    QWidget* tabSistemaMonitoramento;        // "Sistema Monitoramento"
    QWidget* tabSafeTrace;                   // "Safe Trace - Garantia Procedência"
    QWidget* tabJCOM;                        // "JCOM"
    QWidget* TabSheetIntegracaoPreCadastro;  // "Integração Pré Cadastro Cliente"
    QWidget* tabMultiCTe;                    // "Multi CTe"

    IntegracaoRoteirizacao* Roteirizacao;
    IntegracaoSafeTrace* SafeTrace;
    IntegracaoPreCadastro* PreCadastro;
    IntegracaoMultiCte* MultiCte;

    // The customers active in Safe Trace as the page lists them.
    const db::Query& ClientesSafeTrace() const;

    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);

  private:
    QWidget* criaSubpagina(const char* nome, const char* legenda);
    void criaJcom();

    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
