#pragma once

// The floor a screen's work cannot go under: the statements it sends, captured with the SQL
// trace while it runs once, replayed on the same SQLite file directly (each text prepared
// once, then every run binds, steps every row and resets, inside a transaction rolled back).
// The SQL steps of a PL/SQL block are replayed; its calls of the ERP's routines, and the
// transaction statements, are the engine's own work and are not.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/value.h"

namespace korva::bench {

struct SentencaCapturada {
    std::string sql;  // as SQLite runs it
    std::vector<std::pair<std::string, db::Value>> binds;
};

class SqlBruto {
  public:
    // Runs `trabalho` once with the trace written to `arquivo` and keeps what it sent.
    void Captura(const std::filesystem::path& arquivo, const std::function<void()>& trabalho);
    // Mean CPU milliseconds of one replay of the statements on `banco`, over `vezes` runs.
    double MilissegundosPorExecucao(const std::string& banco, int vezes = 20) const;

    int Sentencas() const { return static_cast<int>(sentencas_.size()); }
    int NaoReexecutadas() const { return naoReexecutadas_; }

    // The counters of a benchmark: the raw time and the ratio of the CPU time to it.
    void Contadores(benchmark::State& state, double brutoMs) const;

  private:
    std::vector<SentencaCapturada> sentencas_;
    int naoReexecutadas_ = 0;
};

}  // namespace korva::bench
