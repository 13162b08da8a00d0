/*
 * Reads the host's settings text into ordered name/value pairs and answers lookups by name. The
 * constructor first makes the text UTF-8, keeping it unchanged when it is already well-formed and
 * otherwise reading it as Latin-1. It then splits it into lines and stores every line that holds
 * an '='. Value scans the pairs in stored order with a case-insensitive compare, so the first line
 * of a name wins.
 */
#include "module/settings_text.h"

#include <QString>

namespace korva::module {
namespace {

// Well-formed UTF-8: lead bytes followed by the right number of continuation bytes.
bool isUtf8(std::string_view text) {
    // Counts the continuation bytes still owed by the last lead byte. For example, a Latin-1 "é"
    // (the single byte E9) opens a three-byte sequence that never completes, so the text is not
    // UTF-8.
    std::size_t pending = 0;
    for (unsigned char c : text) {
        if (pending > 0) {
            if ((c & 0xC0) != 0x80) return false;
            --pending;
        } else if (c >= 0xF0 && c <= 0xF4) {
            pending = 3;
        } else if (c >= 0xE0) {
            // Only F5 to FF reach this point, since F0 to F4 were taken above.
            if (c > 0xEF) return false;
            pending = 2;
        } else if (c >= 0xC2) {
            pending = 1;
        } else if (c >= 0x80) {
            return false;
        }
    }
    return pending == 0;
}

std::string toUtf8(std::string_view text) {
    if (isUtf8(text)) return std::string(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
        .toUtf8()
        .toStdString();
}

bool sameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace

SettingsText::SettingsText(std::string_view raw) {
    const std::string text = toUtf8(raw);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Drops one trailing CR, so "\r\n" endings read the same as "\n".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto equals = line.find('=');
        // Lines without '=' are skipped. The name ends at the first '=', so "A=b=c" stores name A
        // and value "b=c", with nothing trimmed.
        if (equals == std::string_view::npos) continue;
        entries_.push_back(
            {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
    }
}

std::string SettingsText::Value(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (sameName(entry.name, name)) return entry.value;
    }
    return {};
}

}  // namespace korva::module
