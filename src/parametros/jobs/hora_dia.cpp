/*
 * Converts between "HH:MM" text and the fraction of a day kept in the number columns. It also
 * compares two such fractions with a tolerance, and writes the job's repeat interval as Oracle
 * date arithmetic.
 */
#include "parametros/jobs/hora_dia.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace korva::parametros {

namespace {

// The whole of the text as a non-negative whole number, or nothing.
std::optional<int> numero(std::string_view texto) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    int valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size()) return {};
    return valor;
}

std::optional<int> horas(std::string_view texto) {
    return numero(texto.substr(0, 2));
}

std::optional<int> minutos(std::string_view texto) {
    // Under four characters there are no minutes. Characters 3–4 are read whatever separator
    // precedes them.
    return texto.size() < 4 ? std::nullopt : numero(texto.substr(3, 2));
}

}  // namespace

double HoraParaFracaoDia(std::string_view texto) {
    const auto h = horas(texto);
    const auto m = minutos(texto);
    if (!h || !m) return 0.0;
    // Example: "08:30" gives 30/1440 + 8/24 = 0.3541666….
    return *m / 24.0 / 60.0 + *h / 24.0;
}

bool HoraValida(std::string_view texto) {
    if (texto.size() != 5 || texto[2] != ':') return false;
    // The four digits are checked first, so horas and minutos below always yield a value.
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (texto[i] < '0' || texto[i] > '9') return false;
    }
    return *horas(texto) <= 23 && *minutos(texto) <= 59;
}

std::string FracaoDiaParaHora(double fracao) {
    // Floor drops whole days, and % 1440 wraps a round-up to the next day. Example: 0.9999 × 1440
    // = 1439.86, which rounds to 1440, becomes 0 and gives "00:00".
    const long minutos = std::lround((fracao - std::floor(fracao)) * 1440.0) % 1440;
    char texto[8];
    std::snprintf(texto, sizeof texto, "%02ld:%02ld", minutos / 60, minutos % 60);
    return texto;
}

bool HorasDiferem(double a, double b) {
    // Both values are rounded at 1/10000 of a day, so fractions of the same minute compare equal.
    return std::llround(a * 10000.0) != std::llround(b * 10000.0);
}

std::string IntervaloJob(double hora) {
    char numeroGeral[40];
    std::snprintf(numeroGeral, sizeof numeroGeral, "%.15g", hora);
    std::string texto = numeroGeral;
    for (char& c : texto) {
        // snprintf follows the C numeric locale, which may write a decimal comma. Example: 0.5
        // gives "trunc(SYSDATE) + 1 +  0.5".
        if (c == ',') c = '.';
    }
    return "trunc(SYSDATE) + 1 +  " + texto;
}

}  // namespace korva::parametros
