// The shared routines that need no database: text replacement, typed numbers and the
// workstation name.

#include <QString>
#include <QSysInfo>
#include <charconv>
#include <cstdlib>
#include <string>

#include "module/routines.h"

namespace korva::module {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Terminal servers report these when there is no real client to name.
bool isUsableClientName(const QString& name) {
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != QStringLiteral("Console") &&
           trimmed != QStringLiteral("MS Sans Serif") && trimmed.size() >= 4 &&
           !trimmed.contains(QLatin1Char('?')) && !trimmed.contains(QChar(0x00FF));
}

// The environment may hold the ERP's 8-bit code page rather than UTF-8; a stray 0xFF byte
// is the "ÿ" the terminal server's garbage shows as.
QString fromEnvironment(const std::string& raw) {
    const QString utf8 = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    if (!utf8.contains(QChar::ReplacementCharacter)) return utf8;
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace

std::string SubstituiTexto(std::string_view text, std::string_view searched,
                           std::string_view replacement) {
    if (searched.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (auto at = text.find(searched); at != std::string_view::npos;
         at = text.find(searched, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        from = at + searched.size();
    }
    result.append(text.substr(from));
    return result;
}

std::string escolheEstacao(const std::optional<std::string>& clientName,
                           std::string_view computerName) {
    if (clientName) {
        const QString client = fromEnvironment(*clientName);
        // The client name keeps any blanks it had; only the checks trim it.
        if (isUsableClientName(client)) return client.toUpper().toUtf8().toStdString();
    }
    return qs(computerName).left(15).toUpper().toUtf8().toStdString();
}

std::string RetornaEstacao() {
    const char* client = std::getenv("ClientName");
    std::optional<std::string> clientName;
    if (client) clientName = client;
    return escolheEstacao(clientName, QSysInfo::machineHostName().toStdString());
}

double TextoParaNumero(std::string_view text) {
    std::string number;
    number.reserve(text.size());
    for (const char c : text) {
        if (c == '.') continue;
        number += c == ',' ? '.' : c;
    }
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t last = number.size();
    while (first < last && blank(number[first])) ++first;
    while (last > first && blank(number[last - 1])) --last;
    if (first == last) return 0;
    double value = 0;
    const char* begin = number.data() + first;
    const char* end = number.data() + last;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0;
}

}  // namespace korva::module
