/*
 * Keeps the module's lookup dialog in a single function-local static pointer, which stays null
 * until DefinePesquisaModulo sets it.
 */
#include "parametros/patterns/pesquisa_modulo.h"

namespace korva::parametros {

namespace {
framework::TF_PesquisaGlobalXE*& atual() {
    static framework::TF_PesquisaGlobalXE* dialogo = nullptr;
    return dialogo;
}
}  // namespace

void DefinePesquisaModulo(framework::TF_PesquisaGlobalXE* dialogo) {
    atual() = dialogo;
}

framework::TF_PesquisaGlobalXE* PesquisaModulo() {
    return atual();
}

}  // namespace korva::parametros
