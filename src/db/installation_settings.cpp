/*
 * Locates an owner-only NAME=VALUE file through environment variables and reads its ROLE_PASSWORD
 * line after checking the file's mode bits. Updating the password keeps every other line and
 * appends the key. Each write goes through writeOwnerOnlyFile, which fills a temporary file beside
 * the target and renames it over the target.
 */
#include "db/installation_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace korva::db {
namespace {

constexpr const char* kRolePasswordKey = "ROLE_PASSWORD";

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw InstallationSettingsError("Não foi possível ler o arquivo de instalação " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Drops a trailing '\r' so CRLF files yield the same keys and values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Text before the first '=' without surrounding blanks; a line with no '=' gives an empty key,
// which matches nothing.
std::string keyOf(const std::string& line) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) return {};
    std::string key = line.substr(0, eq);
    key.erase(0, key.find_first_not_of(" \t"));
    key.erase(key.find_last_not_of(" \t") + 1);
    return key;
}

}  // namespace

// Writes beside the target and renames, so a reader never sees half a file and the
// password never sits in a file with wider permissions, not even for a moment.
void writeOwnerOnlyFile(const std::string& path, const std::string& content) {
    // The process id keeps concurrent writers apart; O_EXCL fails rather than reuse a leftover
    // file of that name, and mode 0600 applies from creation, so the umask can only narrow it.
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw InstallationSettingsError("Não foi possível gravar o arquivo " + path + ": " +
                                        std::strerror(errno));
    }
    const char* p = content.data();
    std::size_t left = content.size();
    bool ok = true;
    // write may store fewer bytes than asked or be interrupted; the loop resumes after what was
    // written and retries on EINTR.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // fsync puts the data on disk before rename exposes it under the target name; close runs first
    // in the next expression so the descriptor closes even after a failure.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        // errno is saved before unlink can change it, so the message gives the failed step's
        // reason.
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        throw InstallationSettingsError("Não foi possível gravar o arquivo " + path + ": " +
                                        reason);
    }
}

std::string installationSettingsPath() {
    // Empty variables count as unset; with HOME unset too the path becomes
    // "/.config/korva/instalacao.conf".
    if (auto explicitPath = envOrEmpty("KORVA_INSTALL_SETTINGS"); !explicitPath.empty()) {
        return explicitPath;
    }
    if (auto xdg = envOrEmpty("XDG_CONFIG_HOME"); !xdg.empty()) {
        return xdg + "/korva/instalacao.conf";
    }
    return envOrEmpty("HOME") + "/.config/korva/instalacao.conf";
}

std::optional<std::string> readRolePassword() {
    const std::string path = installationSettingsPath();
    struct stat st {};
    // stat follows symbolic links, so the target's mode is checked; a missing file means no
    // password, other errors throw.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw InstallationSettingsError("Não foi possível ler o arquivo de instalação " + path +
                                        ": " + std::strerror(errno));
    }
    // Any read, write or execute bit for group or others refuses the file.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw InstallationSettingsError("O arquivo de instalação " + path +
                                        " pode ser lido por outros usuários; restrinja-o ao dono "
                                        "(chmod 600) antes de usá-lo.");
    }
    for (const auto& line : readLines(path)) {
        // The first ROLE_PASSWORD line wins; its value is everything after the first '=', blanks
        // included.
        if (keyOf(line) == kRolePasswordKey) return line.substr(line.find('=') + 1);
    }
    return std::nullopt;
}

void writeRolePassword(const std::string& password) {
    const std::filesystem::path path(installationSettingsPath());
    if (path.has_parent_path()) {
        std::error_code ec;
        // Only a folder created here is set to owner-only; an existing folder keeps its mode, as
        // do intermediate folders created on the way.
        if (!std::filesystem::exists(path.parent_path())) {
            std::filesystem::create_directories(path.parent_path(), ec);
            if (ec) {
                throw InstallationSettingsError("Não foi possível criar a pasta " +
                                                path.parent_path().string() + ": " + ec.message());
            }
            std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, ec);
        }
    }
    std::ostringstream out;
    if (std::filesystem::exists(path)) {
        for (const auto& line : readLines(path.string())) {
            // Every earlier ROLE_PASSWORD line is dropped, so the file ends with exactly one,
            // placed last.
            if (keyOf(line) != kRolePasswordKey) out << line << '\n';
        }
    }
    out << kRolePasswordKey << '=' << password << '\n';
    writeOwnerOnlyFile(path.string(), out.str());
}

}  // namespace korva::db
