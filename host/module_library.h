#pragma once

#include <filesystem>
#include <string>

#include "plugin/korva_module_api.h"

namespace korva::host {

// The module library loaded with dlopen, and its entry points. Unloaded when destroyed.
class ModuleLibrary {
  public:
    // Throws std::runtime_error naming the library and the loader's reason.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // ../lib/libkorva_parametros.so relative to the running program's folder (the build
    // tree), else where the installation puts it relative to that folder.
    static std::string defaultPath();
    static std::string defaultPathFrom(const std::filesystem::path& programFolder);

    KorvaDBSyncXE DBSyncXE = nullptr;
    KorvaSetEmpresa SetEmpresa = nullptr;
    KorvaExParametrosVenda Ex_F_ParametrosVenda = nullptr;
    KorvaLibExit LibExit = nullptr;
    KorvaUltimoErroFn KorvaUltimoErro = nullptr;
    KorvaCapturaTelasFn KorvaCapturaTelas = nullptr;

  private:
    void* handle_ = nullptr;
};

}  // namespace korva::host
