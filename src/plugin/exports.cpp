// The exported C entry points. Each one runs the module's work behind a barrier that turns
// any exception into the text KorvaUltimoErro() returns, since an exception must never
// unwind into a host that knows nothing of C++.

#include "plugin/korva_module_api.h"
#include "plugin/last_error.h"
#include "plugin/module_instance.h"

#define KORVA_EXPORT __attribute__((visibility("default")))

using korva::module::runExport;
using korva::module::theModule;

extern "C" {

KORVA_EXPORT void DBSyncXE(void*, void*, const char* settings) {
    runExport([&] { theModule().DBSyncXE(settings); });
}

KORVA_EXPORT void SetEmpresa(double company) {
    runExport([&] { theModule().SetEmpresa(company); });
}

KORVA_EXPORT void Ex_F_ParametrosVenda(void*, unsigned char modal) {
    runExport([&] { theModule().Ex_F_ParametrosVenda(modal != 0); });
}

KORVA_EXPORT void LibExit(void) {
    runExport([] { theModule().LibExit(); });
}

KORVA_EXPORT void KorvaCapturaTelas(const char* folder) {
    runExport([&] { theModule().CapturaTelas(folder ? folder : ""); });
}

KORVA_EXPORT const char* KorvaUltimoErro(void) {
    return korva::module::lastErrorText();
}

}  // extern "C"
