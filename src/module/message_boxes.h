#pragma once

#include <string_view>

namespace korva::module {

// The two boxes the shared routines show: icon, the title "Atenção", one OK button, modal.
// To be unified with the form framework's message functions once they exist.
void mostraAvisoAtencao(std::string_view text);
void mostraErroAtencao(std::string_view text);

// A warning box with the given title and one OK button.
void mostraAviso(std::string_view title, std::string_view text);

}  // namespace korva::module
