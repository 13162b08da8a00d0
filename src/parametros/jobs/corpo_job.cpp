/*
 * Checks that a record's routine name is only a dotted identifier, and writes the PL/SQL block a
 * job runs.
 */
#include "parametros/jobs/corpo_job.h"

#include "parametros/jobs/tipos_job.h"

namespace korva::parametros {

namespace {

bool letra(char c) {
    // Only ASCII letters count; accented letters are refused.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool parteValida(std::string_view parte) {
    if (parte.empty() || !letra(parte.front())) return false;
    for (char c : parte) {
        if (!letra(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
    }
    return true;
}

}  // namespace

bool NomeRotinaValido(std::string_view nome) {
    int partes = 0;
    while (true) {
        // An empty part, as in "A..B", ".A" or "A.", fails parteValida. A fourth part fails the
        // count: "A.B.C.D" returns false.
        const auto ponto = nome.find('.');
        if (!parteValida(nome.substr(0, ponto))) return false;
        if (++partes > 3) return false;
        if (ponto == std::string_view::npos) return true;
        nome.remove_prefix(ponto + 1);
    }
}

std::string MensagemNomeRotinaInvalido(const TipoJob& tipo) {
    return std::string("O campo \"") + tipo.rotuloRotina + "\" (" + tipo.colunaRotina +
           ") deve conter somente o nome de uma rotina: ROTINA, ESQUEMA.ROTINA ou "
           "ESQUEMA.PACOTE.ROTINA (letras, números, _, $ e #). Verifique!";
}

std::string CorpoJob(const TipoJob& tipo, std::int64_t empresa, std::string_view rotina) {
    std::string corpo = "BEGIN ";
    if (tipo.comEmpresa) {
        corpo += "korva.pkg_korva.Set_Empresa(" + std::to_string(empresa) + "); ";
    }
    // A routine fixed by the kind wins over the record's. Example: "BEGIN
    // korva.pkg_korva.Set_Empresa(7); <routine><arguments>; COMMIT; END;".
    corpo += tipo.rotina ? std::string(tipo.rotina) : std::string(rotina);
    corpo += tipo.argumentos;
    corpo += "; COMMIT; END;";
    return corpo;
}

}  // namespace korva::parametros
