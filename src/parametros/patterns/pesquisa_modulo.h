#pragma once

// The module's one lookup dialog, as the screens of the parameters reach it. The module sets
// it when it loads and clears it when it unloads; a screen that finds none (a screen run on
// its own, without the module) makes one of its own.

namespace korva::framework {
class TF_PesquisaGlobalXE;
}

namespace korva::parametros {

void DefinePesquisaModulo(framework::TF_PesquisaGlobalXE* dialogo);
framework::TF_PesquisaGlobalXE* PesquisaModulo();

}  // namespace korva::parametros
