#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "module/clock_check.h"

class QApplication;
class QTranslator;

namespace korva::framework {
class TF_PesquisaGlobalXE;
class TF_PesquisaGlobal7;
}  // namespace korva::framework

namespace korva::module {

class TGlobal_Library;

// The module as its host sees it: the work behind the four exports and the process-wide
// objects they share.
//
// Load-time set-up runs once, at the first call of any export, before that call's own work
// (not in a static initialiser: a failure then becomes the error of that call instead of
// aborting the host's dlopen, and the host's QApplication already exists). It reuses the
// host's QApplication or, when the host has none, creates one. After LibExit every export
// fails.
class Module {
  public:
    Module();
    ~Module();  // releases what LibExit would have released
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void DBSyncXE(const char* settings);
    void SetEmpresa(double company);
    void Ex_F_ParametrosVenda(bool modal);
    void LibExit();
    // Pictures of the screens in folder (see KorvaCapturaTelas).
    void CapturaTelas(const std::string& folder);

    // The clocks the modal opening compares (the server's and the local one).
    Clocks& Relogios() { return clocks_; }
    // The session object; null before load and after LibExit.
    TGlobal_Library* Sessao() const { return session_.get(); }
    // The list screen of the latest Ex_F_ParametrosVenda while it exists.
    QWidget* F_ParametrosVenda() const { return lastScreen_.data(); }
    // The lookup dialogs; null before load and after LibExit.
    framework::TF_PesquisaGlobalXE* F_PesquisaGlobalXE() const { return pesquisaXE_.get(); }
    framework::TF_PesquisaGlobal7* F_PesquisaGlobal7() const { return pesquisa7_.get(); }
    // Screens opened without waiting, alive (hidden when closed) until LibExit.
    std::vector<QWidget*> TelasAbertas() const;

  private:
    enum class State { NotLoaded, Loaded, Finished };

    void ensureLoaded();
    void load();
    void release() noexcept;

    State state_ = State::NotLoaded;
    std::unique_ptr<QApplication> ownApplication_;
    std::unique_ptr<QTranslator> qtTranslation_;  // Qt's own texts in Portuguese
    std::unique_ptr<TGlobal_Library> session_;
    std::unique_ptr<framework::TF_PesquisaGlobal7> pesquisa7_;
    std::unique_ptr<framework::TF_PesquisaGlobalXE> pesquisaXE_;
    std::vector<QPointer<QWidget>> screens_;
    QPointer<QWidget> lastScreen_;
    Clocks clocks_;
};

// The module of this library load, used by the exports.
Module& theModule();

}  // namespace korva::module
