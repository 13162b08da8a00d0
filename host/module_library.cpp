/*
 * Wraps a module library opened with dlopen and resolves its six entry points into the public
 * function-pointer members. The handle closes when the object is destroyed. defaultPath locates
 * the running program's folder and hands it to defaultPathFrom. That function prefers the library
 * in the build tree and otherwise derives the installed location.
 */
#include "module_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace korva::host {
namespace {

template <typename Function>
Function entryPoint(void* handle, const char* name, const std::string& path) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        throw std::runtime_error("A biblioteca " + path + " não exporta " + name + ".");
    }
    return reinterpret_cast<Function>(symbol);
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& path) {
    // RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails here
    // rather than at the first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        throw std::runtime_error("Não foi possível carregar o módulo " + path + ": " +
                                 (reason ? reason : "motivo desconhecido"));
    }
    try {
        DBSyncXE = entryPoint<KorvaDBSyncXE>(handle_, "DBSyncXE", path);
        SetEmpresa = entryPoint<KorvaSetEmpresa>(handle_, "SetEmpresa", path);
        Ex_F_ParametrosVenda =
            entryPoint<KorvaExParametrosVenda>(handle_, "Ex_F_ParametrosVenda", path);
        LibExit = entryPoint<KorvaLibExit>(handle_, "LibExit", path);
        KorvaUltimoErro = entryPoint<KorvaUltimoErroFn>(handle_, "KorvaUltimoErro", path);
        KorvaCapturaTelas = entryPoint<KorvaCapturaTelasFn>(handle_, "KorvaCapturaTelas", path);
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary() {
    if (handle_) dlclose(handle_);
}

std::string ModuleLibrary::defaultPath() {
    std::error_code error;
    // On Linux, /proc/self/exe links to the running program. If reading it fails, the current
    // directory stands in.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto folder = error ? std::filesystem::current_path() : exe.parent_path();
    return defaultPathFrom(folder);
}

std::string ModuleLibrary::defaultPathFrom(const std::filesystem::path& programFolder) {
    const auto buildTree =
        (programFolder / ".." / "lib" / "libkorva_parametros.so").lexically_normal();
    std::error_code error;
    // The error-code overload makes an unreadable path count as absent instead of throwing.
    if (std::filesystem::exists(buildTree, error)) return buildTree.string();
    // Installed: the program is in <prefix>/<bindir>, the module under <prefix>.
    auto prefix = programFolder;
    // Each non-empty component of the install bindir adds one "..", so a two-part bindir climbs
    // two folders to the prefix. A trailing slash's empty component adds none.
    for (const auto& part : std::filesystem::path(KORVA_INSTALLED_BINDIR)) {
        if (!part.empty()) prefix /= "..";
    }
    return (prefix / KORVA_INSTALLED_MODULE).lexically_normal().string();
}

}  // namespace korva::host
