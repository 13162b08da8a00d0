/*
 * Turns the host's command line into HostOptions and vets the settings file before the module ever
 * sees it. parseHostOptions runs first; readSettingsFile then loads the file named there, and
 * checkSettingsText checks that text. Each step reports a problem by throwing
 * std::invalid_argument or std::runtime_error with a Portuguese message, and does nothing else.
 * The text check needs only a readable "SERVER NAME=" line. When the database is embedded, that
 * line must also name a file that exists.
 */
#include "host_options.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "db/server_address.h"

namespace korva::host {
namespace {

// from_chars must consume the whole text. "12" gives 12, but "12x" stops at the x and "" fails
// outright, and both throw.
double parseCompany(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("Código de empresa inválido: " + text);
    }
    return value;
}

}  // namespace

const char* hostUsage() {
    return "Uso: korva-host [--module ARQUIVO.so] [--empresa N] [--nao-modal | --capturas PASTA] "
           "ARQUIVO_CONFIGURACAO\n"
           "  ARQUIVO_CONFIGURACAO  linhas NOME=VALOR: SERVER NAME, USER NAME, PASSWORD,\n"
           "                        DEFAULT COMPANY (por exemplo demo/korva-demo.db.settings)\n"
           "  --module ARQUIVO.so   biblioteca do módulo (padrão: ../lib/libkorva_parametros.so\n"
           "                        a partir da pasta do programa, ou a do pacote instalado)\n"
           "  --empresa N           chama SetEmpresa(N) depois de conectar\n"
           "  --nao-modal           abre a tela sem esperar; o programa termina quando a\n"
           "                        última janela é fechada\n"
           "  --capturas PASTA      grava em PASTA imagens PNG da lista, de cada página do\n"
           "                        detalhe e da pesquisa, sem abrir janelas, e termina;\n"
           "                        uma caixa de mensagem é fechada sem resposta, seu texto\n"
           "                        vai para a saída de erro e a execução termina com erro\n";
}

HostOptions parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Consumes the following argument by advancing i, so the loop skips it. For "--module" as
        // the last argument, it throws instead of reading past the end.
        auto next = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument("Falta o valor de " + arg + ".");
            }
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--module") {
            options.modulePath = next();
        } else if (arg == "--empresa") {
            options.empresa = parseCompany(next());
        } else if (arg == "--capturas") {
            options.screenshotFolder = next();
        } else if (arg == "--nao-modal") {
            // "--nao-modal" and "--modal" may both appear; the later one wins.
            options.modal = false;
        } else if (arg == "--modal") {
            options.modal = true;
        } else if (!arg.empty() && arg[0] == '-') {
            throw std::invalid_argument("Opção desconhecida: " + arg);
        } else if (options.settingsFile.empty()) {
            options.settingsFile = arg;
        } else {
            throw std::invalid_argument("Mais de um arquivo de configuração: " + arg);
        }
    }
    // Help needs no settings file, so "--help" alone can print the usage.
    if (options.settingsFile.empty() && !options.help) {
        throw std::invalid_argument("Informe o arquivo de configuração.");
    }
    return options;
}

// Read in binary, so CR bytes and any non-text bytes reach checkSettingsText unchanged.
std::string readSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível ler o arquivo de configuração " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

constexpr const char* kServerNameLine = "\"SERVER NAME=<arquivo do banco de dados>\"";

// A settings text holds printable characters and line breaks only.
bool isText(const std::string& text) {
    for (const unsigned char c : text) {
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
    }
    return true;
}

// Returns the value of the first line whose name, uppercased, is exactly "SERVER NAME". The name
// is not trimmed, so " SERVER NAME=x" does not match. The value keeps its spaces.
std::optional<std::string> serverName(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Drops the CR of CRLF line endings so the value doesn't end in '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string name = line.substr(0, equals);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "SERVER NAME") return line.substr(equals + 1);
    }
    return std::nullopt;
}

}  // namespace

void checkSettingsText(const std::string& text, const std::string& path, bool databaseIsFile) {
    if (!isText(text)) {
        throw std::runtime_error(
            "O arquivo de configuração " + path + " não é um texto. Ele deve ter a linha " +
            kServerNameLine + ", e também \"USER NAME=\", \"PASSWORD=\" e \"DEFAULT COMPANY=\".");
    }
    const auto database = serverName(text);
    // A "SERVER NAME=" line with nothing after the '=' counts as missing.
    if (!database || database->empty()) {
        throw std::runtime_error("O arquivo de configuração " + path + " não tem a linha " +
                                 kServerNameLine + ".");
    }
    // A file check only applies to the embedded database and to values that are not PostgreSQL
    // addresses. A relative path is resolved against the current working directory.
    if (databaseIsFile && !db::isPostgresAddress(*database) &&
        !std::filesystem::exists(*database)) {
        throw std::runtime_error("Arquivo do banco de dados não encontrado: " + *database +
                                 " (linha SERVER NAME de " + path + ")");
    }
}

}  // namespace korva::host
