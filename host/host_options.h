#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korva::host {

struct HostOptions {
    std::string settingsFile;
    std::string modulePath;  // empty: ../lib/libkorva_parametros.so beside the program
    std::optional<double> empresa;
    bool modal = true;
    std::string screenshotFolder;  // set: render the screens to PNG files there and exit
    bool help = false;
};

// Reads the command line (arguments after the program name). Throws std::invalid_argument
// with a Portuguese message when it cannot.
HostOptions parseHostOptions(const std::vector<std::string>& arguments);

const char* hostUsage();

// The settings file's text; std::runtime_error when it cannot be read.
std::string readSettingsFile(const std::string& path);

// What the host can tell before the module connects, so that a first run says what is wrong:
// the settings file `path` must be a text with a "SERVER NAME=" line, and with the embedded
// database (`databaseIsFile`) that line must name a file that exists. std::runtime_error with
// a Portuguese message otherwise.
void checkSettingsText(const std::string& text, const std::string& path, bool databaseIsFile);

}  // namespace korva::host
