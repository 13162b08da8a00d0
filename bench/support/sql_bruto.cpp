/*
 * Captura runs the work once with the SQL trace on. It then splits the trace file into entries,
 * each opened by a "-- " line whose fourth character is a digit, and turns each entry into SQL
 * text plus named binds. Directly runnable statements are kept, PL/SQL blocks give up their SQL
 * steps, and errored entries, untranslatable text and block calls are only counted.
 * MilissegundosPorExecucao and Sentencas read what the last successful Captura kept, so Captura
 * must come first.
 */
#include "sql_bruto.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "db/ascii_case.h"
#include "db/dialect/translation.h"
#include "db/sql_trace.h"
#include "erp/engine/server_connection.h"
#include "erp/engine/sqlite_values.h"

namespace korva::bench {
namespace {

bool comeca(const std::string& texto, const char* prefixo) {
    return texto.rfind(prefixo, 0) == 0;
}

// "  :NAME (COLUMN) = value" as the trace writes a bind.
db::Value valorDoTrace(const std::string& texto) {
    // "NULL" gives an empty value. A quoted text loses its first and last character ("'ab'"
    // becomes "ab"). "DATE x" keeps x as text. Anything holding '.', 'e' or 'E' becomes a double,
    // and the rest an int64 through stoll.
    if (texto == "NULL") return {};
    if (texto.size() >= 2 && texto.front() == '\'') {
        return db::Value(texto.substr(1, texto.size() - 2));
    }
    if (comeca(texto, "DATE ")) return db::Value(texto.substr(5));
    if (texto.find_first_of(".eE") != std::string::npos) return db::Value(std::stod(texto));
    return db::Value(static_cast<std::int64_t>(std::stoll(texto)));
}

// SQL SQLite takes as it is (PL/SQL blocks, transactions and roles are the engine's).
bool reexecutavel(const std::string& sql) {
    // Collects the first word, upper-cased, after any leading blanks, so "  select 1" gives
    // "SELECT". BEGIN, COMMIT and SET fall outside the five verbs.
    std::string inicio;
    for (char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!inicio.empty()) break;
            continue;
        }
        inicio += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return inicio == "SELECT" || inicio == "WITH" || inicio == "INSERT" || inicio == "UPDATE" ||
           inicio == "DELETE";
}

// Per-thread CPU time, so time this thread spends waiting is not counted.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

void SqlBruto::Captura(const std::filesystem::path& arquivo,
                       const std::function<void()>& trabalho) {
    // Removing the old file first leaves the trace holding only this run. On an exception the
    // trace is switched off before rethrowing.
    std::filesystem::remove(arquivo);
    db::SqlTrace::setFile(arquivo.string());
    try {
        trabalho();
    } catch (...) {
        db::SqlTrace::setFile("");
        throw;
    }
    db::SqlTrace::setFile("");
    // Earlier results are cleared only after the work succeeded, so a throwing work leaves them as
    // they were.
    sentencas_.clear();
    naoReexecutadas_ = 0;

    std::ifstream entrada(arquivo);
    std::vector<std::vector<std::string>> entradas;
    for (std::string linha; std::getline(entrada, linha);) {
        // Each entry begins with its time: "-- 2026-…".
        if (comeca(linha, "-- ") && linha.size() > 5 &&
            std::isdigit(static_cast<unsigned char>(linha[3]))) {
            entradas.emplace_back();
            continue;
        }
        // Lines before the first time line belong to no entry and are dropped.
        if (!entradas.empty()) entradas.back().push_back(linha);
    }
    for (const auto& linhas : entradas) {
        // Lines go to enviada until "-- translated:", then to traduzida; the translated text is
        // preferred below.
        std::string enviada, traduzida, *atual = &enviada;
        SentencaCapturada sentenca;
        bool erro = false;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const std::string& linha = linhas[i];
            if (linha == "-- translated:") {
                atual = &traduzida;
            } else if (comeca(linha, "-- error:")) {
                erro = true;
            } else if (comeca(linha, "  :")) {
                const auto igual = linha.find(" = ");
                // For "  :P1 (PRECO) = 2.5", the name runs from character 3 up to " = " and is cut
                // at " (", giving "P1", and the value is "2.5".
                std::string nome = linha.substr(3, igual - 3);
                if (const auto parentese = nome.find(" ("); parentese != std::string::npos) {
                    nome.resize(parentese);
                }
                std::string valor = linha.substr(igual + 3);
                // A text that holds line breaks goes on to its closing quote.
                while (!valor.empty() && valor.front() == '\'' &&
                       (valor.size() < 2 || valor.back() != '\'') && i + 1 < linhas.size()) {
                    // For example "'a" followed by "b'" joins to "'a\nb'" before conversion.
                    valor += "\n" + linhas[++i];
                }
                // Upper-casing the name matches the upper-cased parameter names during replay.
                sentenca.binds.emplace_back(db::upperAscii(nome), valorDoTrace(valor));
            } else {
                *atual += linha + "\n";
            }
        }
        sentenca.sql = traduzida.empty() ? enviada : traduzida;
        // An entry that logged an error is counted and skipped, whatever its verb.
        if (erro) {
            ++naoReexecutadas_;
            continue;
        }
        if (reexecutavel(sentenca.sql)) {
            sentencas_.push_back(std::move(sentenca));
            continue;
        }
        // A PL/SQL block: its SQL steps with the block's binds; its calls are the engine's.
        std::shared_ptr<const db::dialect::Translation> bloco;
        try {
            // The sent text is translated, not the trace's translation. Any exception counts as
            // "not a block".
            bloco = db::dialect::translate(enviada);
        } catch (const std::exception&) {
        }
        if (!bloco || bloco->kind != db::dialect::Translation::Kind::Block) {
            ++naoReexecutadas_;
            continue;
        }
        for (const db::dialect::BlockStep& passo : bloco->steps) {
            if (passo.kind == db::dialect::BlockStep::Kind::Sql) {
                // Each SQL step takes all of the block's binds; unused ones simply find no
                // parameter during replay.
                sentencas_.push_back({passo.sql, sentenca.binds});
            } else if (passo.kind == db::dialect::BlockStep::Kind::Call) {
                ++naoReexecutadas_;
            }
        }
    }
}

double SqlBruto::MilissegundosPorExecucao(const std::string& banco, int vezes) const {
    // All statements are prepared before any timing; a statement SQLite rejects throws.
    auto conexao = erp::ServerConnection::openForMaintenance(banco, false);
    sqlite3* db = conexao->handle();
    std::vector<sqlite3_stmt*> preparadas;
    for (const SentencaCapturada& sentenca : sentencas_) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sentenca.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error("reexecução: " + std::string(sqlite3_errmsg(db)));
        }
        preparadas.push_back(stmt);
    }
    double total = 0;
    for (int vez = 0; vez < vezes; ++vez) {
        // Each run sits inside BEGIN IMMEDIATE and ROLLBACK, so writes are undone and every run
        // starts from the same data; only the statements between them are timed.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const double inicio = cpuMs();
        for (std::size_t i = 0; i < preparadas.size(); ++i) {
            sqlite3_stmt* stmt = preparadas[i];
            const int parametros = sqlite3_bind_parameter_count(stmt);
            for (int p = 1; p <= parametros; ++p) {
                const char* nome = sqlite3_bind_parameter_name(stmt, p);
                if (!nome) continue;
                // The parameter name without its first character, the bind prefix, is upper-cased
                // and matched. Nameless parameters are skipped and stay NULL after clear_bindings.
                // If a name is repeated, its last value wins.
                const std::string procurado = db::upperAscii(nome + 1);
                for (const auto& [bind, valor] : sentencas_[i].binds) {
                    if (bind == procurado) erp::bindValue(stmt, p, valor);
                }
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // Every column of every row is read, so the replay pays for producing the rows.
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    benchmark::DoNotOptimize(sqlite3_column_value(stmt, c));
                }
            }
            sqlite3_reset(stmt);
            // Resetting and clearing the bindings lets the next run bind from scratch.
            sqlite3_clear_bindings(stmt);
        }
        total += cpuMs() - inicio;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* stmt : preparadas) sqlite3_finalize(stmt);
    // The mean over vezes runs; vezes must be above zero.
    return total / vezes;
}

// The ratio counter's value is the raw seconds of all iterations. kIsRate divides it by the
// measured CPU seconds and kInvert turns the result over. For example, brutoMs 2 over 100
// iterations is 0.2 s; with 0.8 s of CPU time that gives 0.25, inverted to 4, so the work costs
// four times its raw SQL.
void SqlBruto::Contadores(benchmark::State& state, double brutoMs) const {
    state.counters["sql_bruto_ms"] = brutoMs;
    state.counters["sentencas"] = Sentencas();
    state.counters["nao_reexecutadas"] = NaoReexecutadas();
    // CPU time per iteration over the raw time: kIsRate divides by the CPU time, kInvert
    // turns it over.
    state.counters["razao_cpu_bruto"] =
        benchmark::Counter(brutoMs / 1e3 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace korva::bench
