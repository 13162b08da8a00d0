#include "host_options.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korva::host {
namespace {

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
           "                        a partir da pasta do programa)\n"
           "  --empresa N           chama SetEmpresa(N) depois de conectar\n"
           "  --nao-modal           abre a tela sem esperar; o programa termina quando a\n"
           "                        última janela é fechada\n"
           "  --capturas PASTA      grava em PASTA imagens PNG da lista, de cada página do\n"
           "                        detalhe e da pesquisa, sem abrir janelas, e termina\n";
}

HostOptions parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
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
    if (options.settingsFile.empty() && !options.help) {
        throw std::invalid_argument("Informe o arquivo de configuração.");
    }
    return options;
}

std::string readSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível ler o arquivo de configuração " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace korva::host
