// The built module library as a host sees it: loaded with dlopen, driven through its C
// entry points, every failure read back through KorvaUltimoErro.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "demo_install.h"
#include "plugin/korva_module_api.h"
#include "ui_helpers.h"

namespace {

class LoadedModule {
  public:
    LoadedModule() : handle_(dlopen(KORVA_MODULE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) return;
        DBSyncXE = reinterpret_cast<KorvaDBSyncXE>(dlsym(handle_, "DBSyncXE"));
        SetEmpresa = reinterpret_cast<KorvaSetEmpresa>(dlsym(handle_, "SetEmpresa"));
        Ex_F_ParametrosVenda =
            reinterpret_cast<KorvaExParametrosVenda>(dlsym(handle_, "Ex_F_ParametrosVenda"));
        LibExit = reinterpret_cast<KorvaLibExit>(dlsym(handle_, "LibExit"));
        UltimoErro = reinterpret_cast<KorvaUltimoErroFn>(dlsym(handle_, "KorvaUltimoErro"));
    }
    ~LoadedModule() {
        if (handle_) dlclose(handle_);
    }
    bool Loaded() const {
        return handle_ && DBSyncXE && SetEmpresa && Ex_F_ParametrosVenda && LibExit && UltimoErro;
    }
    void* Symbol(const char* name) const { return dlsym(handle_, name); }
    std::string Error() const {
        const char* text = UltimoErro();
        return text ? text : "";
    }

    KorvaDBSyncXE DBSyncXE = nullptr;
    KorvaSetEmpresa SetEmpresa = nullptr;
    KorvaExParametrosVenda Ex_F_ParametrosVenda = nullptr;
    KorvaLibExit LibExit = nullptr;
    KorvaUltimoErroFn UltimoErro = nullptr;

  private:
    void* handle_;
};

TEST(Exports, OnlyTheCEntryPointsAreExported) {
    LoadedModule module;
    ASSERT_TRUE(module.Loaded()) << dlerror();
    EXPECT_EQ(module.Symbol("_ZN5korva6module11RetornaUsuarioEv"), nullptr);
    EXPECT_EQ(module.Symbol("_ZN5korva2db10ConnectionC1Ev"), nullptr);
    module.LibExit();
}

TEST(Exports, AHostsWholeSessionWithEveryFailureReportedThroughKorvaUltimoErro) {
    DemoInstall install;
    LoadedModule module;
    ASSERT_TRUE(module.Loaded()) << dlerror();

    // A wrong database password: the call fails, its message names neither password.
    const std::string wrongPassword = "SenhaErrada987";
    module.DBSyncXE(nullptr, nullptr, install.SettingsWithPassword(wrongPassword).c_str());
    std::string error = module.Error();
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find(wrongPassword), std::string::npos) << error;
    EXPECT_EQ(error.find(DemoInstall::kRolePassword), std::string::npos) << error;

    // A wrong role password: the connection succeeds, the role is refused.
    const std::string otherRole = "OUTRASENHA2024ROLE0123456789";
    install.SetRolePassword(otherRole);
    module.DBSyncXE(nullptr, nullptr, install.Settings().c_str());
    error = module.Error();
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find(otherRole), std::string::npos) << error;
    EXPECT_EQ(error.find(install.AdminPassword()), std::string::npos) << error;
    install.SetRolePassword(DemoInstall::kRolePassword);

    // The right settings: every call succeeds and clears the last error.
    module.DBSyncXE(nullptr, nullptr, install.Settings().c_str());
    EXPECT_EQ(module.UltimoErro(), nullptr) << module.Error();
    module.SetEmpresa(2);
    EXPECT_EQ(module.UltimoErro(), nullptr) << module.Error();

    module.Ex_F_ParametrosVenda(nullptr, 0);
    EXPECT_EQ(module.UltimoErro(), nullptr) << module.Error();
    QWidget* nonModal = findTopLevel("TF_ParametrosVenda");
    ASSERT_NE(nonModal, nullptr);
    EXPECT_TRUE(nonModal->isVisible());
    nonModal->close();

    // Modal, with the real clocks of server and workstation (the same machine here).
    std::string shown;
    ModalAnswerer answer([&](QWidget& modal) {
        shown = modal.objectName().toStdString();
        modal.close();
    });
    module.Ex_F_ParametrosVenda(nullptr, 7);
    EXPECT_EQ(module.UltimoErro(), nullptr) << module.Error();
    EXPECT_EQ(shown, "TF_ParametrosVenda");

    module.LibExit();
    EXPECT_EQ(module.UltimoErro(), nullptr) << module.Error();
    EXPECT_EQ(findTopLevel("TF_ParametrosVenda"), nullptr);

    // After LibExit every export fails, and says so.
    module.DBSyncXE(nullptr, nullptr, install.Settings().c_str());
    EXPECT_FALSE(module.Error().empty());
    module.SetEmpresa(1);
    EXPECT_FALSE(module.Error().empty());
    module.Ex_F_ParametrosVenda(nullptr, 0);
    EXPECT_FALSE(module.Error().empty());
    module.LibExit();
    EXPECT_NE(module.Error().find("LibExit"), std::string::npos) << module.Error();
}

}  // namespace
