#include "module/settings_text.h"

#include <QString>
#include <QStringDecoder>

namespace korva::module {
namespace {

bool isUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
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
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto equals = line.find('=');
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
