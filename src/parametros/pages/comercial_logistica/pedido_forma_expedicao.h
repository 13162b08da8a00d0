#pragma once

// The sub-page "Forma Expedição" of the orders page: whether the shipping form of an order is
// locked, and the users allowed to change it (written at once, beside the record).

#include <QObject>

class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
}

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class GradeCompanheiraLigada;
class RegistroDetalhe;

class PedidoFormaExpedicao : public QObject {
    Q_OBJECT
  public:
    PedidoFormaExpedicao(QWidget& folha, RegistroDetalhe& registro);

    framework::DBCheckBox* dbchk_bloqueia_formaexpedicao;
    QToolButton* btnIncluiUsuarioFormaExpedicao;
    QToolButton* btnExcluiUsuarioFormaExpedicao;
    GradeCompanheiraLigada* Q_UsuarioFormaExpedicao;

    // The list and its buttons follow the lock; remove needs a row too.
    void HabilitaUsuariosFormaExpedicao();
    void ReabreUsuarios();
    // A chosen user is written in a transaction of its own; a failure is rolled back and
    // shown with the database's text.
    void btnIncluiUsuarioFormaExpedicaoClick();
    void btnExcluiUsuarioFormaExpedicaoClick();

  private:
    void habilitaExclusao();

    QWidget& folha_;
    RegistroDetalhe& registro_;
    CaixaHabilitadoraLigada* regra_ = nullptr;
};

}  // namespace korva::parametros
