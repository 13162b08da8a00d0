#include "erp/engine/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace korva::erp {
namespace {

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium não pôde ser inicializada");
}

constexpr std::string_view kUpperAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kLettersAndDigits =
    "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";

}  // namespace

// Argon2id with 2 passes over 19 MiB: the commonly recommended floor for stored passwords.
// A logon then costs some tens of milliseconds, so sessions (and the tests, which log on
// often) stay quick while a stolen file still resists guessing.
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 19u * 1024u * 1024u;

std::string hashPassword(std::string_view password) {
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0) {
        throw std::runtime_error("memória insuficiente para calcular o hash da senha");
    }
    return out;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    ensureSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string randomText(std::size_t length, std::string_view alphabet) {
    ensureSodium();
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    }
    return out;
}

std::string randomRolePassword() {
    return randomText(29, kUpperAndDigits);
}
std::string randomUserPassword() {
    return randomText(20, kLettersAndDigits);
}

}  // namespace korva::erp
