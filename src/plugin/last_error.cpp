/*
 * Keeps one process-wide record of how the last export failed. runExport resets the record before
 * each call and fills it from any exception. lastErrorText returns a C string owned by that
 * record.
 */
#include "plugin/last_error.h"

#include <exception>
#include <string>

namespace korva::module {
namespace {

struct LastError {
    bool failed = false;
    std::string text;
};

LastError& lastError() {
    static LastError error;
    return error;
}

// If copying the message throws, the text is cleared but failed is still set, so lastErrorText
// falls back to its fixed message.
void record(const char* text) noexcept {
    try {
        lastError().text = (text && *text) ? text : "Erro desconhecido no módulo.";
    } catch (...) {
        lastError().text.clear();  // out of memory: the fixed text below still tells the host
    }
    lastError().failed = true;
}

}  // namespace

void runExport(const std::function<void()>& work) noexcept {
    // This is cleared first, so a successful call after a failed one reports null.
    lastError().failed = false;
    lastError().text.clear();
    try {
        work();
    } catch (const std::exception& e) {
        record(e.what());
    } catch (...) {
        record(nullptr);
    }
}

const char* lastErrorText() noexcept {
    if (!lastError().failed) return nullptr;
    return lastError().text.empty() ? "Erro desconhecido no módulo." : lastError().text.c_str();
}

}  // namespace korva::module
