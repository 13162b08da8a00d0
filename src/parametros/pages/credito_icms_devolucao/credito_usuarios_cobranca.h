#pragma once

// The sub-page "Acompanhamento de Cobrança" of the credit page: who may delete collection
// comments, and the users allowed to delete other users' comments. The users are written at
// once, whatever becomes of the record, and only by a user with the alter right.

#include <QObject>
#include <functional>

class QToolButton;
class QWidget;

namespace korva::parametros {

class GradeCompanheiraLigada;
class RegistroDetalhe;

class UsuariosCobranca : public QObject {
    Q_OBJECT
  public:
    // Lays the controls out inside `subPagina`; `podeAlterar` tells whether the user has
    // the alter right now.
    UsuariosCobranca(QWidget& subPagina, RegistroDetalhe& registro,
                     std::function<bool()> podeAlterar);

    GradeCompanheiraLigada* QParametroUsuarioCobranca;
    QToolButton* btn_Add_Usuario;
    QToolButton* btn_Del_Usuario;

    // "Inclui Usuário": an open database account not yet in the list is added and written.
    // A new record is saved first; a refused save adds nothing.
    void btn_Add_UsuarioClick();
    // "Exclui Usuário": the current user leaves the list after the question.
    void btn_Del_UsuarioClick();
    // The list of the record's company, read again.
    void Reabre();

  private:
    RegistroDetalhe& registro_;
    std::function<bool()> podeAlterar_;
};

}  // namespace korva::parametros
