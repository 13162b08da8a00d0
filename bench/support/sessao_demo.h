#pragma once

// A fresh demo database in a folder of its own, opened as ADMIN on company 1 and installed as
// the module's session and main connection; everything removed again at the end.

#include <filesystem>
#include <memory>

#include "module/global_library.h"

namespace korva::bench {

struct SessaoDemo {
    std::filesystem::path pasta;
    std::unique_ptr<module::TGlobal_Library> biblioteca;

    // `prefixo` names the temporary folder, so runs of several programs stay apart.
    explicit SessaoDemo(const char* prefixo);
    ~SessaoDemo();
    SessaoDemo(const SessaoDemo&) = delete;
    SessaoDemo& operator=(const SessaoDemo&) = delete;
};

}  // namespace korva::bench
