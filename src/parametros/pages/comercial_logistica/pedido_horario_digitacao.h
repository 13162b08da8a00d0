#pragma once

// The sub-page "Horário Digitação" of the orders page: the hours of the day in which orders
// may be typed, and the users with hours of their own, each edited in the dialog
// TF_ParametrosVendaDetalheExcecoesHorario and written by it.

#include <QObject>

class QGroupBox;
class QToolButton;
class QWidget;

namespace korva::db {
class Query;
}

namespace korva::framework {
class DBCheckBox;
class DBHoraEdit;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class GradeCompanheiraLigada;
class RegistroDetalhe;
class TF_ParametrosVendaDetalheExcecoesHorario;

class PedidoHorarioDigitacao : public QObject {
    Q_OBJECT
  public:
    PedidoHorarioDigitacao(QWidget& folha, RegistroDetalhe& registro);

    framework::DBCheckBox* dbchkAtivaHorario;
    framework::DBHoraEdit* cxdbedtHoraInicial;
    framework::DBHoraEdit* cxdbedtHoraFinal;
    QToolButton* btnIncluiExcecaoHorario;
    QToolButton* btnExcluiExcecaoHorario;
    QToolButton* btnAlteraExcecaoHorario;
    GradeCompanheiraLigada* Q_ExcecoesUsuarioPedidos;

    // The time edits, the exception buttons and the grid follow "Ativar regra ...".
    void HabilitaHorarioDigitacao();
    void ReabreExcecoes();
    // A new record is saved in full first (a refused save adds nothing); then the dialog.
    void btnIncluiExcecaoHorarioClick();
    void btnAlteraExcecaoHorarioClick();
    void btnExcluiExcecaoHorarioClick();

    // The checks of a row posted while the rule is on, in this order: initial hour, final
    // hour, final before initial, final equal to initial.
    void ChecaExcecao(db::Query& excecao) const;

    // The dialog while it is open (tests answer it); null otherwise.
    TF_ParametrosVendaDetalheExcecoesHorario* DialogoAberto() const { return dialogo_; }

  private:
    template <typename Acao>
    void comDialogo(Acao&& acao);

    QWidget& folha_;
    RegistroDetalhe& registro_;
    CaixaHabilitadoraLigada* regra_ = nullptr;
    TF_ParametrosVendaDetalheExcecoesHorario* dialogo_ = nullptr;
};

}  // namespace korva::parametros
