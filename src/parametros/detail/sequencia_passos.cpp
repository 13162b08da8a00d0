/*
 * Keeps the steps sorted by number as they are added, and runs a copy of the list so that steps
 * added during a run wait for the next one.
 */
#include "parametros/detail/sequencia_passos.h"

#include <algorithm>

namespace korva::parametros {

void SequenciaPassos::Adiciona(int numero, std::string descricao, std::function<void()> executa) {
    // upper_bound finds the first step with a greater number, so a new step goes after every step
    // already under its number. Adding 20 to 10, 20, 20, 30 inserts it just before 30.
    const auto depois =
        std::upper_bound(passos_.begin(), passos_.end(), numero,
                         [](int n, const Passo& passo) { return n < passo.numero; });
    passos_.insert(depois, Passo{numero, std::move(descricao), std::move(executa)});
}

void SequenciaPassos::Declara(int numero, std::string descricao) {
    Adiciona(numero, std::move(descricao), nullptr);
}

void SequenciaPassos::Executa() const {
    // The copy keeps the loop valid when a step adds steps or calls Limpa; those changes only
    // affect the next run.
    const std::vector<Passo> passos = passos_;
    for (const Passo& passo : passos) {
        if (Observador) Observador(passo);
        if (passo.executa) passo.executa();
    }
}

std::vector<int> SequenciaPassos::Numeros() const {
    std::vector<int> numeros;
    for (const Passo& passo : passos_) numeros.push_back(passo.numero);
    return numeros;
}

}  // namespace korva::parametros
