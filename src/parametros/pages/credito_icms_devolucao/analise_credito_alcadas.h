#pragma once

// The approval levels of credit analysis ("Alçadas Para Aprovação") and the users authorised
// for each level: value ranges shared by all companies, edited in two master-detail grids
// whose rows are written at once. A level or user posted while the parameters record is
// being edited saves the record first (the screen's full save); a refused save posts nothing.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBGrid;
}

namespace korva::parametros {

class GradeCompanheiraLigada;
class RegistroDetalhe;

class AlcadasAnaliseCredito : public QObject {
    Q_OBJECT
  public:
    // `podeAlterar`: the user's right to alter records; without it nothing is written.
    AlcadasAnaliseCredito(RegistroDetalhe& registro, std::function<bool()> podeAlterar,
                          QObject* parent);
    ~AlcadasAnaliseCredito() override;

    // The panel with both grids and their buttons, as a child of `pai`.
    QWidget* CriaPainel(QWidget* pai);

    GradeCompanheiraLigada* Qr_Alcada_Limite_Credito;
    GradeCompanheiraLigada* Qr_Alcada_Limite_Credito_Usuario;
    QWidget* pnlAlcadas = nullptr;
    framework::DBGrid* grdAlcada = nullptr;
    framework::DBGrid* grdAlcadaUsuario = nullptr;
    QToolButton* btnAdicionaAlcada = nullptr;
    QToolButton* btnExcluiAlcada = nullptr;
    QToolButton* btnAdicionaUsuarioAlcada = nullptr;
    QToolButton* btnExcluiUsuarioAlcada = nullptr;

    // "S" after the check of an authorised user failed; "N" after a user row was inserted or
    // posted and whenever its user changes. A failed cell is not checked again until then.
    QString MarcaUsuarioAlcada = QStringLiteral("N");

    // The grids' menu items: levels "Ad&iciona" (Insert), "Modi&fica" (Enter), "Excl&ui"
    // (Ctrl+Del); authorised users the same, "Modi&fica" doing nothing.
    void AdicionaAlcada();
    void ModificaAlcada();
    void ExcluiAlcada();
    void AdicionaUsuarioAlcadaClick();
    void ExcluiUsuarioAlcada();
    // Inserts a user row (posting a level still being inserted) and lets the user choose an
    // employee not yet authorised for the level; cancelling the choice cancels the row.
    void AdicionaUsuarioAlcada();

    // A range overlapping another level's (bounds included), written or not yet, is refused.
    void ValidaFaixaAlcada();
    // An unknown employee, or a user already authorised for the level, is refused.
    void ValidaUsuarioAlcada(const QString& usuario);

    // Enables (or not) the grids and their buttons; nothing is usable without the right.
    void Habilita(bool ligado);
    // Posts and writes the pending rows of both grids (the screen's save), except while the
    // save was started by a post of one of them.
    void GravaPendentes();
    bool Vazias();

  private:
    void antesDeGravarAlcada();
    void antesDeGravarUsuario();
    void usuarioDigitado();
    void gravaRegistroAntes();
    QAction* acao(QWidget& grade, const char* texto, const QKeySequence& tecla,
                  std::function<void()> executa);

    RegistroDetalhe& registro_;
    std::function<bool()> podeAlterar_;
    bool gravandoRegistro_ = false;
    bool habilitado_ = false;
};

}  // namespace korva::parametros
