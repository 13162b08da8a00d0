/*
 * Writes the module's daily text logs. The folder and the clock are fixed at construction, FileFor
 * builds each day's file name from a prefix and the date, and Write creates the folder, then
 * appends one formatted message. Dates are split through DateTime::parts into fields that the
 * formatting helpers print.
 */
#include "module/daily_log.h"

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "module/module_error.h"

namespace korva::module {
namespace {

struct Parts {
    int year, month, day, hour, minute, second;
};

Parts partsOf(db::DateTime when) {
    Parts p{};
    int millisecond = 0;
    when.parts(p.year, p.month, p.day, p.hour, p.minute, p.second, millisecond);
    return p;
}

std::string yymmdd(db::DateTime when) {
    const Parts p = partsOf(when);
    char text[16];
    // The year modulo 100, then the zero-padded month and day: always six digits for a four-digit
    // year.
    std::snprintf(text, sizeof text, "%02d%02d%02d", p.year % 100, p.month, p.day);
    return text;
}

std::string dateAndTime(db::DateTime when) {
    const Parts p = partsOf(when);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year,
                  p.hour, p.minute, p.second);
    return text;
}

}  // namespace

DailyLog::DailyLog(std::filesystem::path folder, Clock now)
    : folder_(std::move(folder)), now_(std::move(now)) {}

std::filesystem::path DailyLog::defaultFolder() {
    std::error_code error;
    // /proc/self/exe exists on Linux; when it cannot be read, Qt's application folder is used if
    // an application object exists; with neither, the result is the relative path "LogPDV".
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path dir = error ? std::filesystem::path() : exe.parent_path();
    if (dir.empty() && QCoreApplication::instance()) {
        dir = QCoreApplication::applicationDirPath().toStdString();
    }
    return dir / "LogPDV";
}

std::filesystem::path DailyLog::FileFor(std::string_view name, db::DateTime day) const {
    const std::string prefix = name.empty() ? std::string("Notificacoes_") : std::string(name);
    return folder_ / (prefix + yymmdd(day) + ".txt");
}

void DailyLog::Write(std::string_view message, std::string_view name) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // A folder that cannot be created, or a path that is not a directory, drops the message
    // without an error.
    if (error || !std::filesystem::is_directory(folder_, error)) return;

    // One clock reading gives both the file's day and the line's timestamp, so a single write
    // never spans two days.
    const db::DateTime now = now_();
    const std::filesystem::path file = FileFor(name, now);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) throw ModuleError("Não foi possível abrir o arquivo de log " + file.string() + ".");

    // INICIO is checked before FIM, so a message containing both is written as a block opening.
    if (message.find("INICIO") != std::string_view::npos) {
        out << message << '\n';
    } else if (message.find("FIM") != std::string_view::npos) {
        out << message << '\n' << '\n';
    } else {
        out << dateAndTime(now) << " - " << message << '\n';
    }
    // Closing flushes the stream; a failed flush sets the failure state that the next line checks.
    out.close();
    if (!out) throw ModuleError("Não foi possível gravar o arquivo de log " + file.string() + ".");
}

}  // namespace korva::module
