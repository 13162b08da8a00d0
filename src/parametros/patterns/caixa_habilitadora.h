#pragma once

// The enabling check box: a 0/1 column whose box enables the controls that depend on it.
// Each page declares its instances; one rule sets the dependants whenever the box's state
// changes (the user's click or another record coming into view), and the detail screen's
// show runs it once for the record as loaded.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "framework/controls/cor_fundo.h"

class QCheckBox;
class QWidget;

namespace korva::parametros {

class RegistroDetalhe;

enum class ModoDependentes {
    Habilita,        // disabled while the box is clear
    SomenteLeitura,  // read-only while the box is clear
    Visivel,         // hidden while the box is clear
};

// When the dependent columns are cleared.
enum class LimpezaColunas {
    CliqueEmEdicao,      // the user clears the box while the record is edited or inserted
    DesmarcadaExibindo,  // the box turns clear, by a click or by the record, while the screen
                         // is showing (never while it is being loaded); the record goes into edit
};

struct CaixaHabilitadora {
    std::string caixa;                     // objectName of the check box
    std::vector<std::string> dependentes;  // objectNames of the governed controls
    ModoDependentes modo = ModoDependentes::Habilita;
    framework::CorFundo corDesligado = framework::CorFundo::FaceBotao;
    // Columns cleared (to null) when the box turns clear, as `limpeza` says.
    std::vector<std::string> colunasLimpas{};
    LimpezaColunas limpeza = LimpezaColunas::CliqueEmEdicao;
    // Flag columns set to 0 alongside colunasLimpas.
    std::vector<std::string> colunasZeradas{};
    // The dependants count the box as checked only while it is also enabled.
    bool exigeCaixaHabilitada = false;
    // Boxes governed by this one that have rules of their own: those rules run again after
    // this one (with exigeCaixaHabilitada, a governed box disabled here counts as clear).
    std::vector<std::string> caixasGovernadas{};
};

// Sets the dependants found under `raiz` for a box that is (or is not) checked. Edits take
// the window colour when usable and corDesligado when not.
void AplicaCaixaHabilitadora(const CaixaHabilitadora& instancia, QWidget& raiz, bool marcada);

class CaixaHabilitadoraLigada : public QObject {
    Q_OBJECT
  public:
    // `raiz` holds the box and its dependants; the columns are cleared through `registro`.
    CaixaHabilitadoraLigada(const CaixaHabilitadora& instancia, QWidget& raiz,
                            RegistroDetalhe& registro);

    QCheckBox* Caixa() const { return caixa_; }
    // The click handler: the dependants follow the box, then the governed boxes' rules run.
    void Click();

    // When set, the dependants count the box as checked only while this also holds (buttons
    // that write at once stay off for a user without the alter right).
    std::function<bool()> Permitido;

  private:
    void clicadaPeloUsuario(bool marcada);
    void desmarcadaExibindo();
    void limpaColunas();

    CaixaHabilitadora instancia_;
    QWidget& raiz_;
    RegistroDetalhe& registro_;
    QCheckBox* caixa_;
};

}  // namespace korva::parametros
