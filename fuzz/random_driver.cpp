// Runs the fuzz target without libFuzzer (a compiler without it): inputs drawn by a seeded
// random generator from the seed corpus, mutated byte by byte and with SQL's own pieces
// (quotes, comments, binds, operators). Not coverage-guided; it still finds crashes, hangs
// and broken properties, and the same seed draws the same inputs.
//
// fuzz_sql [--segundos N] [--entradas N] [--semente S] [CORPUS_DIR]

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr unsigned kSegundosPorEntrada = 10;  // longer is a hang

const char* const kPedacos[] = {
    "'",       "''",      "\"",       "\"\"",  "--",    "/*",    "*/",       ":",       ":X",
    ":1",      "(+)",     "||",       "(",     ")",     ",",     ";",        "\n",      " ",
    "%",       "_",       "SELECT",   "FROM",  "WHERE", "BEGIN", "END;",     "DECODE(", "NVL(",
    "NEXTVAL", "SYSDATE", "ORDER BY", "UNION", "q'[",   "]'",    "\xc3\xa7", "\xff",    "\0",
};

std::vector<std::string> sementes(const std::filesystem::path& pasta) {
    std::vector<std::string> lidas;
    if (!pasta.empty() && std::filesystem::is_directory(pasta)) {
        for (const auto& arquivo : std::filesystem::directory_iterator(pasta)) {
            std::ifstream in(arquivo.path(), std::ios::binary);
            lidas.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
    }
    if (lidas.empty()) lidas = {"SELECT 1 FROM DUAL", "LNome\nabc"};
    return lidas;
}

std::string muta(std::string texto, const std::vector<std::string>& base, std::mt19937_64& rng) {
    const int passos = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < passos; ++i) {
        const std::size_t pos = texto.empty() ? 0 : rng() % (texto.size() + 1);
        switch (rng() % 6) {
            case 0:  // a random byte
                texto.insert(pos, 1, static_cast<char>(rng() & 0xff));
                break;
            case 1:  // a piece of SQL
                texto.insert(pos, kPedacos[rng() % std::size(kPedacos)]);
                break;
            case 2:  // drop a stretch
                if (!texto.empty()) texto.erase(pos % texto.size(), 1 + rng() % 8);
                break;
            case 3:  // change a byte
                if (!texto.empty())
                    texto[pos % texto.size()] ^= static_cast<char>(1 << (rng() % 8));
                break;
            case 4: {  // splice another seed in
                const std::string& outra = base[rng() % base.size()];
                if (!outra.empty())
                    texto.insert(pos, outra.substr(rng() % outra.size(), 1 + rng() % 32));
                break;
            }
            default:  // repeat a stretch
                if (!texto.empty()) texto.insert(pos, texto.substr(pos % texto.size(), rng() % 16));
                break;
        }
    }
    return texto;
}

}  // namespace

int main(int argc, char** argv) {
    double segundos = 10;
    std::uint64_t entradas = 0;  // 0: until the time is up
    std::uint64_t semente = 20261215;
    std::filesystem::path pasta;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--segundos" && i + 1 < argc) {
            segundos = std::atof(argv[++i]);
        } else if (arg == "--entradas" && i + 1 < argc) {
            entradas = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--semente" && i + 1 < argc) {
            semente = std::strtoull(argv[++i], nullptr, 10);
        } else {
            pasta = arg;
        }
    }
    const std::vector<std::string> base = sementes(pasta);
    std::mt19937_64 rng(semente);
    const auto inicio = std::chrono::steady_clock::now();
    const auto fim = inicio + std::chrono::duration<double>(segundos);
    std::uint64_t n = 0;
    for (const std::string& s : base) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        ++n;
    }
    while (entradas ? n < entradas : std::chrono::steady_clock::now() < fim) {
        const std::string entrada = muta(base[rng() % base.size()], base, rng);
        ::alarm(kSegundosPorEntrada);  // a hang ends the run with SIGALRM
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(entrada.data()),
                               entrada.size());
        ++n;
    }
    ::alarm(0);
    const double gastos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::cout << "fuzz_sql: " << n << " entradas em " << gastos << " s (semente " << semente
              << ")\n";
    return 0;
}
