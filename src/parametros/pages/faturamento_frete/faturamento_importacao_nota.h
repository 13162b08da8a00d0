#pragma once

// The sub-page "Importação Nota Saída (Genérica)" of the billing page: whether the ERP's
// generic import of outgoing invoices moves stock, from which warehouse and with which
// movement type (columns of the record), and which product groups have their stock reduced
// by it: a flag of the product-group master, shared by all companies, written at once.

#include <QObject>

class QLineEdit;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
}

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class GradeCompanheiraLigada;
class RegistroDetalhe;
class SequenciaPassos;

// What a button beside the group list does to the flag of each row shown.
enum class AcaoGrupos { Marca, Desmarca, Inverte };

class FaturamentoImportacaoNota : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (TabSheet23).
    FaturamentoImportacaoNota(QWidget& folha, RegistroDetalhe& registro);

    framework::DBCheckBox* DBCheckBox63;
    CampoCodificadoLigado* Almoxarifado;
    CampoCodificadoLigado* TipoMovimentacao;
    CaixaHabilitadoraLigada* RegraGeraSaida;
    GradeCompanheiraLigada* Q_GeraSaidaEstoque;
    QLineEdit* edtFiltroGrupos;  // the user's filter of the group list
    QWidget* pnlEtqOV;
    QToolButton* b_SelecionarTodosEtqOV;
    QToolButton* b_DesmarcarTodosEtqOv;
    QToolButton* b_InverterSelecaoEtqOV;

    void DBCheckBox63Click();
    // Reads the group list again (on activating the sub-page).
    void Recarrega();
    // Each row the grid shows, in display order and after the user's filter, gets the
    // action; all the changes are written in one transaction, or none.
    void AplicaAosGruposExibidos(AcaoGrupos acao);
    // A row of the group list still being edited is posted (leaving the grid, the save).
    void PostaGrupoPendente();

    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void aplicaMarcacao();

    RegistroDetalhe& registro_;
    bool emLote_ = false;
};

}  // namespace korva::parametros
