#pragma once

// "Rotina": the database routine the delinquency-blocking job calls. Empty, it takes the
// standard routine when the user enters it (or ticks "Ativar Bloqueio por Inadimplência");
// it holds only a routine name, the same check the job's code makes, so leaving it with
// anything else is refused and keeps the focus.

#include <QObject>

namespace korva::framework {
class DBEdit;
}

namespace korva::parametros {

class RegistroDetalhe;

class RotinaInadimplencia : public QObject {
    Q_OBJECT
  public:
    // Binds `edit` to ROTINA_BLOQUEIO_INADIMPLENCIA, in upper case, with its rules.
    RotinaInadimplencia(framework::DBEdit& edit, RegistroDetalhe& registro);

    // An empty routine becomes the standard one.
    void PreenchePadrao();
    // The exit rule: anything but a routine name is refused (error, SilentAbort).
    void Saida();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    framework::DBEdit& edit_;
    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
