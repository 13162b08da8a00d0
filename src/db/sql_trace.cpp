/*
 * Keeps one process-wide trace file and appends masked, timestamped entries to it, flushing each
 * one at once. The file is opened on first use from KORVA_SQL_TRACE, or replaced later through
 * setFile. enabled reads an atomic flag without locking, so callers can skip building an entry
 * cheaply. write, writeError and setFile all take the file's mutex, so entries from several
 * threads do not interleave and a redirect is never applied in the middle of a write. Statement
 * text goes through maskSql and each bind through formatBind before anything reaches the file.
 */
#include "db/sql_trace.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "db/ascii_case.h"
#include "db/datetime.h"

namespace korva::db {
namespace {

// Holds the open file, the lock that guards it, and a flag that mirrors whether it is open; the
// flag is atomic so enabled can read it without the mutex.
struct TraceFile {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::atomic<bool> on{false};

    // An unset or empty KORVA_SQL_TRACE leaves the trace off.
    TraceFile() {
        if (const char* path = std::getenv("KORVA_SQL_TRACE"); path && *path) open(path);
    }
    ~TraceFile() {
        if (file) std::fclose(file);
    }
    // Any previous file is closed first, and the new one is opened for appending. A failed fopen
    // leaves file null and on false, so the trace simply turns off.
    void open(const std::string& path) {
        if (file) std::fclose(file);
        file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
        on = file != nullptr;
    }
};

// A function-local static, so the environment is read once, on first use, and initialization is
// thread-safe.
TraceFile& traceFile() {
    static TraceFile trace;
    return trace;
}

}  // namespace

bool SqlTrace::enabled() {
    return traceFile().on.load(std::memory_order_relaxed);
}

void SqlTrace::setFile(const std::string& path) {
    auto& trace = traceFile();
    std::lock_guard lock(trace.mutex);
    trace.open(path);
}

// Searches an upper-cased copy so the marker matches in any case, while copying text from the
// original; the positions found in the copy are used on sql. For example, ALTER USER x identified
// by "p w"; comes out as ALTER USER x identified by ***;.
std::string SqlTrace::maskSql(std::string_view sql) {
    static constexpr std::string_view kMarker = "IDENTIFIED BY";
    const std::string up = db::upperAscii(sql);
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const auto at = up.find(kMarker, from);
        if (at == std::string::npos) break;
        std::size_t i = at + kMarker.size();
        out.append(sql.substr(from, i - from));
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) out += sql[i++];
        std::size_t end = i;
        // A quoted secret runs to its closing quote, spaces included; with no closing quote, the
        // rest of the text is masked.
        if (end < sql.size() && sql[end] == '"') {
            const auto close = sql.find('"', end + 1);
            end = close == std::string_view::npos ? sql.size() : close + 1;
        } else {
            // An unquoted secret ends at whitespace or a semicolon, so a terminator or a following
            // clause stays visible.
            while (end < sql.size() && !std::isspace(static_cast<unsigned char>(sql[end])) &&
                   sql[end] != ';') {
                ++end;
            }
        }
        out += "***";
        // Scanning resumes after the masked secret, so several IDENTIFIED BY clauses are each
        // masked.
        from = end;
    }
    out.append(sql.substr(from));
    return out;
}

// A case-insensitive substring test, so names such as p_senha_nova or UserPassword both count as
// secret.
bool SqlTrace::isSecretName(std::string_view name) {
    const std::string up = db::upperAscii(name);
    return up.find("SENHA") != std::string::npos || up.find("PASSWORD") != std::string::npos;
}

// Produces one indented line per bind, e.g. "  :V1 (NOME) = 'Ana'". The column is shown only when
// it differs from the bind name, and masking wins over every other case, null included.
std::string SqlTrace::formatBind(const TraceBind& bind) {
    std::string out = "  :" + bind.name;
    if (!bind.column.empty() && bind.column != bind.name) out += " (" + bind.column + ")";
    out += " = ";
    if (isSecretName(bind.name) || isSecretName(bind.column)) {
        out += "***";
    } else if (bind.value.isNull()) {
        out += "NULL";
    } else if (bind.value.isText()) {
        out += "'" + bind.value.text() + "'";
    } else if (bind.value.isDateTime()) {
        out += "DATE " + bind.value.toText();
    } else {
        out += bind.value.toText();
    }
    return out;
}

void SqlTrace::write(std::string_view sql, std::string_view translated,
                     const std::vector<TraceBind>& binds) {
    auto& trace = traceFile();
    std::lock_guard lock(trace.mutex);
    if (!trace.file) return;
    std::string entry = "-- " + DateTime::now().format("yyyy-mm-dd hh:nn:ss.zzz") + "\n";
    entry += maskSql(sql);
    // The header line guarantees entry is not empty, so back() is valid here.
    if (entry.back() != '\n') entry += '\n';
    // The translated text is added only when the driver produced one that differs from what was
    // sent.
    if (!translated.empty() && translated != sql) {
        entry += "-- translated:\n" + maskSql(translated);
        if (entry.back() != '\n') entry += '\n';
    }
    for (const auto& bind : binds) entry += formatBind(bind) + "\n";
    std::fwrite(entry.data(), 1, entry.size(), trace.file);
    std::fflush(trace.file);
}

void SqlTrace::writeError(std::string_view message) {
    auto& trace = traceFile();
    std::lock_guard lock(trace.mutex);
    if (!trace.file) return;
    // Error messages pass through maskSql just as statements do.
    std::string entry = "-- error: " + maskSql(message) + "\n";
    std::fwrite(entry.data(), 1, entry.size(), trace.file);
    std::fflush(trace.file);
}

}  // namespace korva::db
