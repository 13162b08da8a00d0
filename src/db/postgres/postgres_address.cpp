/*
 * Parses the SERVER NAME setting into the host, port and database the PostgreSQL driver connects
 * to, and throws a DatabaseError that explains the problem without repeating the input. The parser
 * splits the text at the first slash after the scheme. It refuses any '@' before that slash and
 * any option character after it, then splits off an optional port. refuse builds every error text
 * and allDigits checks the port.
 */
#include "db/postgres/postgres_address.h"

#include <algorithm>
#include <cctype>

#include "db/driver.h"

namespace korva::db::postgres {
namespace {

[[noreturn]] void refuse(std::string_view why) {
    throw DatabaseError("Endereço do servidor PostgreSQL inválido na linha SERVER NAME: " +
                        std::string(why) + " (formato: postgresql://SERVIDOR:PORTA/BANCO).");
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

PostgresAddress parsePostgresAddress(std::string_view serverName) {
    if (!isPostgresAddress(serverName)) refuse("não começa com postgresql://");
    // The scheme check has passed, so "://" is present and the offset after it is within the text.
    std::string_view rest = serverName.substr(serverName.find("://") + 3);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) refuse("falta o nome do banco");
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view database = rest.substr(slash + 1);
    // An address that carries credentials is refused, not silently stripped, so it cannot disagree
    // with the USER NAME and PASSWORD lines.
    if (authority.find('@') != std::string_view::npos) {
        refuse("usuário e senha vêm das linhas USER NAME e PASSWORD, nunca do endereço");
    }
    if (database.empty() || database.find_first_of("/?#%") != std::string_view::npos) {
        refuse("o nome do banco deve vir sozinho, sem opções");
    }
    PostgresAddress address;
    address.database = std::string(database);
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host may hold colons of its own: "[::1]:6543" gives host "::1" and port "6543",
    // and "[::1]" gives an empty port.
    if (!host.empty() && host.front() == '[') {  // [IPv6]
        const auto close = host.find(']');
        if (close == std::string_view::npos) refuse("endereço IPv6 sem ]");
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!port.empty() && port.front() != ':') refuse("porta inválida");
        if (!port.empty()) port.remove_prefix(1);
    } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    if (host.empty()) refuse("falta o servidor");
    if (!port.empty() && !allDigits(port)) refuse("porta inválida");
    address.host = std::string(host);
    // An empty port, whether absent or written as "srv:/base", falls back to the default.
    address.port = port.empty() ? std::string("5432") : std::string(port);
    return address;
}

}  // namespace korva::db::postgres
