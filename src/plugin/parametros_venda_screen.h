#pragma once

class QWidget;

namespace korva::module {

inline constexpr const char* kTituloParametrosVenda = "Parâmetros Módulo de Vendas";

// Creates the list screen of the sales parameters (a top-level window, not yet shown).
// The one place that decides which class the screen is.
QWidget* criaTelaParametrosVenda();

}  // namespace korva::module
