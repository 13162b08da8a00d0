#pragma once

// The ERP's package routines the module calls, as one table of cases run on both servers (the
// embedded database and the PostgreSQL stand-in): each case is a session's blocks and what
// they leave behind, the errors' texts included. A case runs inside a transaction that is
// rolled back at its end, so the cases share one database.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "db/driver.h"

namespace korva::testsupport {

struct PassoRotina {
    std::string sql;
    std::map<std::string, db::Value> binds = {};
    // The start of the error's text; empty when the step must succeed.
    std::string erro = {};
};

struct ConferenciaRotina {
    std::string consulta;
    // One text per row: the columns' texts joined by "|" (NULL for null).
    std::vector<std::string> linhas;
};

struct CasoRotina {
    const char* nome;
    const char* usuario;
    int empresa;
    std::vector<PassoRotina> passos;
    std::vector<ConferenciaRotina> conferencias;
};

inline void PrintTo(const CasoRotina& caso, std::ostream* saida) {
    *saida << caso.nome;
}

const std::vector<CasoRotina>& casosRotinas();

// Runs the case on a session of its user with its company set (role enabled), inside a
// transaction it rolls back; the differences are reported as test failures.
void confereCaso(db::DriverConnection& sessao, const CasoRotina& caso);

}  // namespace korva::testsupport
