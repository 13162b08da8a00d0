#pragma once

// An ordered list of numbered steps, for the detail screen's show and save: the shell and
// each page add the steps they own under their numbers, and the list runs them in number
// order. The numbers of pages not built yet are simply absent.

#include <functional>
#include <string>
#include <vector>

namespace korva::parametros {

class SequenciaPassos {
  public:
    struct Passo {
        int numero;
        std::string descricao;
        std::function<void()> executa;
    };

    // Several steps under one number run in the order they were added.
    void Adiciona(int numero, std::string descricao, std::function<void()> executa);
    // Runs every step by number; an exception ends the run where it is raised.
    void Executa() const;
    std::vector<int> Numeros() const;
    bool Vazia() const { return passos_.empty(); }

  private:
    std::vector<Passo> passos_;  // kept sorted by number, stable
};

}  // namespace korva::parametros
