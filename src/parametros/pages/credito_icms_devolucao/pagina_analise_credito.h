#pragma once

// The sub-page "Análise Crédito" of the page "Crédito e Cobrança": who may request and approve
// customer credit ("Limites de Crédito", rows of the company written at once), the approval
// levels with their authorised users (shared by all companies), how manual unblocking is
// approved, and the copy of this configuration to the company's group ("Copiar Regras").

#include <QObject>
#include <functional>

class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBGrid;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class AlcadasAnaliseCredito;
class GradeCompanheiraLigada;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaAnaliseCredito : public QObject {
    Q_OBJECT
  public:
    // Lays the controls out inside `folha` (an empty sheet). `podeAlterar` and `podeExcluir`
    // give the user's rights: without the first nothing is added, removed, changed or copied.
    PaginaAnaliseCredito(QWidget& folha, RegistroDetalhe& registro,
                         std::function<bool()> podeAlterar, std::function<bool()> podeExcluir);
    ~PaginaAnaliseCredito() override;

    framework::DBCheckBox* chkAtivarControleAnaliseCredito;
    framework::DBRadioGroup* rdgAlcadaAprovacao;
    framework::DBRadioGroup* rdgDesbloqueioInadimplentes;
    framework::DBRadioGroup* rdgDesbloqueioInativos;
    GradeCompanheiraLigada* Q_AnaliseCredito;
    framework::DBGrid* grdLimiteCredito;
    QToolButton* btnAdicionaLimite;
    QToolButton* btnExcluiLimite;
    QToolButton* btnCopiarRegras;
    AlcadasAnaliseCredito* Alcadas;

    // Run when "Análise Crédito" becomes the active sub-page: the enabling and the levels
    // panel follow the record.
    void SubpaginaAtivada();
    // The approval-level panel shown or hidden; the column "Aprovar" of the credit limits is
    // shown exactly when the panel is not; the levels are read again when shown.
    void ExibeAlcadas(bool mostra);
    // Enables or disables everything the check box governs.
    void Habilita(bool ligado);

    void chkAtivarControleAnaliseCreditoClick();
    void rdgAlcadaAprovacaoClick();
    void btnAdicionaLimiteClick();
    void btnExcluiLimiteClick();
    void btnCopiarRegrasClick();

    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);
    // When the screen closes: a pending credit-limit row is posted (cancelled when the user
    // chose to discard); the levels and users being typed are written when the user answered
    // "Sim" to the save question (the record is saved by then), cancelled otherwise; the
    // sub-page's lists are closed.
    void AoFecharTela(bool descarta, bool gravou);

  private:
    QWidget* criaLimites(QWidget& pai);
    QWidget* criaRadios(QWidget& pai);
    bool subpaginaAtual() const;

    QWidget& folha_;
    RegistroDetalhe& registro_;
    std::function<bool()> podeAlterar_;
    std::function<bool()> podeExcluir_;
    bool habilitado_ = false;
};

}  // namespace korva::parametros
