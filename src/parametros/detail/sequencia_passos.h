#pragma once

// An ordered list of numbered steps, for the detail screen's show and save: the shell and
// each page add the steps they own under their numbers, and the list runs them in number
// order. A step whose page is not built yet is declared without an action, so the list
// always reads as the whole sequence.

#include <functional>
#include <string>
#include <vector>

namespace korva::parametros {

class SequenciaPassos {
  public:
    struct Passo {
        int numero;
        std::string descricao;
        std::function<void()> executa;  // empty: declared, its page not built yet

        bool Pendente() const { return !executa; }
    };

    // Several steps under one number run in the order they were added.
    void Adiciona(int numero, std::string descricao, std::function<void()> executa);
    // A step of a page not built yet: it holds its place and does nothing.
    void Declara(int numero, std::string descricao);
    // Runs every step by number; an exception ends the run where it is raised. Steps added
    // while it runs (a page built by a step) wait for the next run.
    void Executa() const;
    void Limpa() { passos_.clear(); }
    std::vector<int> Numeros() const;
    const std::vector<Passo>& Passos() const { return passos_; }
    bool Vazia() const { return passos_.empty(); }

    // Told of each step, declared ones included, just before it runs (to trace the run).
    std::function<void(const Passo&)> Observador;

  private:
    std::vector<Passo> passos_;  // kept sorted by number, stable
};

}  // namespace korva::parametros
