#pragma once

// The content of a page that scrolls: placed into its scroll area while still empty. Set
// after its controls, the area would measure the whole content and lay it out at once, work
// that the first show of the page does again anyway.

class QScrollArea;
class QWidget;

namespace korva::framework {

// A new, empty content widget of rolagem (which resizes it); the page then fills it.
QWidget* CriaConteudoRolavel(QScrollArea& rolagem);

}  // namespace korva::framework
