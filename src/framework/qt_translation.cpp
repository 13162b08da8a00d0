/*
 * Loads Qt's own Brazilian Portuguese translation and installs it application-wide, handing
 * ownership to the caller.
 */
#include "framework/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace korva::framework {

std::unique_ptr<QTranslator> InstalaTraducaoQt() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load installs nothing, and the translator is destroyed on return.
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace korva::framework
