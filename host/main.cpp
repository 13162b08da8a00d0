// korva-host: loads the module library, hands it the settings file, opens the sales
// parameters screen and unloads it again, checking the module's error after every call.

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host_options.h"
#include "module_library.h"
#include "unanswered_boxes.h"

namespace {

bool displayConfigured() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool canShowWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Nobody answers a box while the screens are pictured (see UnansweredBoxes).
bool capturing = false;

void report(const std::string& message) {
    std::fprintf(stderr, "korva-host: %s\n", message.c_str());
    if (QApplication::instance() && canShowWindows() && !capturing) {
        QMessageBox::critical(nullptr, QStringLiteral("Erro"), QString::fromStdString(message));
    }
}

// The module's answer to the last call; reported when it failed.
bool succeeded(const korva::host::ModuleLibrary& module, const char* call) {
    const char* error = module.KorvaUltimoErro();
    if (!error) return true;
    report(std::string(call) + ": " + error);
    return false;
}

// The pictures the capture wrote (or rewrote) in `folder`, one path a line, in name order.
void printWrittenPictures(const std::string& folder, std::filesystem::file_time_type writtenSince) {
    std::vector<std::filesystem::path> written;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".png" &&
            entry.last_write_time(ec) >= writtenSince - std::chrono::seconds(1)) {
            written.push_back(entry.path());
        }
    }
    std::sort(written.begin(), written.end());
    for (const auto& path : written) std::printf("%s\n", path.c_str());
    std::printf("korva-host: %zu capturas gravadas em %s\n", written.size(), folder.c_str());
}

void wipe(std::string& text) {
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) p[i] = '\0';
    text.clear();
}

int run(QApplication& app, const korva::host::HostOptions& options) {
    const std::string path =
        options.modulePath.empty() ? korva::host::ModuleLibrary::defaultPath() : options.modulePath;
    korva::host::ModuleLibrary module(path);
    std::optional<korva::host::UnansweredBoxes> boxes;
    if (!options.screenshotFolder.empty()) boxes.emplace(&app);

    std::string settings = korva::host::readSettingsFile(options.settingsFile);
    try {
        const char* driver = std::getenv("KORVA_DB_DRIVER");
        const bool embedded = !driver || !*driver || std::string(driver) == "KORVA_EMBEDDED";
        korva::host::checkSettingsText(settings, options.settingsFile, embedded);
    } catch (...) {
        wipe(settings);  // it holds the database password
        throw;
    }
    module.DBSyncXE(nullptr, nullptr, settings.c_str());
    wipe(settings);  // it holds the database password
    bool ok = succeeded(module, "DBSyncXE");

    if (ok && options.empresa) {
        module.SetEmpresa(*options.empresa);
        ok = succeeded(module, "SetEmpresa");
    }
    if (ok && !options.screenshotFolder.empty()) {
        const auto started = std::filesystem::file_time_type::clock::now();
        module.KorvaCapturaTelas(options.screenshotFolder.c_str());
        ok = succeeded(module, "KorvaCapturaTelas");
        if (ok) printWrittenPictures(options.screenshotFolder, started);
    } else if (ok) {
        module.Ex_F_ParametrosVenda(nullptr, options.modal ? 1 : 0);
        ok = succeeded(module, "Ex_F_ParametrosVenda");
    }
    if (ok && !options.modal && options.screenshotFolder.empty() &&
        !QApplication::topLevelWidgets().isEmpty()) {
        app.exec();  // until the last window is closed
    }

    // A box closed unanswered means something failed even when every call succeeded.
    if (ok && boxes && !boxes->closedBoxes().isEmpty()) {
        report("KorvaCapturaTelas: " + boxes->summary().toStdString());
        ok = false;
    }

    // Always, also after a failure: the module must be finalised before it is unloaded.
    module.LibExit();
    ok = succeeded(module, "LibExit") && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
    korva::host::HostOptions options;
    try {
        options = korva::host::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-host: %s\n\n%s", e.what(), korva::host::hostUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(korva::host::hostUsage(), stdout);
        return 0;
    }
    // Screenshots need no display: Qt draws them offscreen.
    if (!options.screenshotFolder.empty() && !displayConfigured()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (!displayConfigured()) {
        std::fprintf(stderr,
                     "korva-host: não há tela disponível (DISPLAY, WAYLAND_DISPLAY e "
                     "QT_QPA_PLATFORM estão vazios).\n"
                     "Para rodar numa tela virtual: apt-get install xvfb; depois\n"
                     "  xvfb-run -a bash scripts/run.sh\n");
        return 3;
    }

    // A real host owns the application object; the module finds and reuses it.
    QApplication app(argc, argv);
    capturing = !options.screenshotFolder.empty();
    try {
        return run(app, options);
    } catch (const std::exception& e) {
        report(e.what());
        return EXIT_FAILURE;
    }
}
