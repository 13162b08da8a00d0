// Routines that format values for display: tax ids and hours of the day.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "erp/engine/routines.h"

namespace korva::erp {
namespace {

std::string digitsOf(const db::Value& v) {
    std::string digits;
    for (char c : v.toText()) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

// Puts the digits, left-padded with zeros to the mask's count, into the mask's '0' places.
// A value with more digits than the mask holds is returned as it came: it is no such id.
db::Value formatWithMask(const db::Value& value, std::string_view mask) {
    if (value.isNull()) return {};
    std::string digits = digitsOf(value);
    const auto places = static_cast<size_t>(std::count(mask.begin(), mask.end(), '0'));
    if (digits.empty() || digits.size() > places) return value;
    digits.insert(0, places - digits.size(), '0');
    std::string out;
    size_t next = 0;
    for (char m : mask) out += (m == '0') ? digits[next++] : m;
    return db::Value(out);
}

db::Value formataCpf(ServerConnection&, const Arguments& args) {
    return formatWithMask(args[0], "000.000.000-00");
}

db::Value formataCnpj(ServerConnection&, const Arguments& args) {
    return formatWithMask(args[0], "00.000.000/0000-00");
}

// A fraction of a day as the time of day "HH:MI" (0.25 → "06:00"), to the nearest minute.
db::Value converteNumeroEmHoras(ServerConnection&, const Arguments& args) {
    if (args[0].isNull()) return {};
    const double fraction = args[0].toDouble();
    long minutes = std::lround((fraction - std::floor(fraction)) * 1440.0) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
    return db::Value(std::string(text));
}

}  // namespace

const std::vector<Routine>& formattingRoutines() {
    using K = Routine::Kind;
    static const std::vector<Routine> list = {
        {"KORVA.FORMATA_CPF", K::Function, 1, 1, formataCpf},
        {"KORVA.FORMATA_CNPJ", K::Function, 1, 1, formataCnpj},
        {"KORVA.CONVERTE_NUMERO_EM_HORAS", K::Function, 1, 1, converteNumeroEmHoras},
    };
    return list;
}

}  // namespace korva::erp
