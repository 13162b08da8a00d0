#pragma once

// Qt's own texts (message-box buttons, file and folder choosers) in Brazilian Portuguese, as
// every other text the user sees.

#include <QTranslator>
#include <memory>

namespace korva::framework {

// Loads Qt's Brazilian Portuguese translation (qtbase_pt_BR, from Qt's translations folder)
// and installs it on the running application. The caller owns it and must release it before
// the application or the code that created it goes away (destroying it uninstalls it). Null,
// with nothing installed, when the translation is not installed on the machine.
std::unique_ptr<QTranslator> InstalaTraducaoQt();

}  // namespace korva::framework
