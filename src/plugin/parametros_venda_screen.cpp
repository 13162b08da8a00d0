/*
 * Creates the sales parameters list screen on the main connection and returns it to the caller
 * unshown.
 */
#include "plugin/parametros_venda_screen.h"

#include "module/global_library.h"
#include "parametros/parametros_venda.h"

namespace korva::module {

QWidget* criaTelaParametrosVenda() {
    return new parametros::TF_ParametrosVenda(&conexaoPrincipal());
}

}  // namespace korva::module
