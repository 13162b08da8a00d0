#pragma once

// One session on a demo database, set up as the module's sessions are (role, formats,
// company), shared by every case of a test program: on the embedded stand-in server, or on
// the PostgreSQL server of the run (KORVA_PG_TESTE) when the program runs with --postgres.
// Its tables:
//   COLUNAS (ID NUMBER NOT NULL PRIMARY KEY, DIA DATE, VALOR NUMBER(15,2), TEXTO VARCHAR2,
//            NUMTXT VARCHAR2, CODIGO VARCHAR2 NOT NULL):
//     1 | 31/01/2024          | 10,5   | 'abc'  | '05'   | 'A'
//     2 | null                | null   | null   | null   | 'B'
//     3 | 29/02/2024 12:00:00 | -2     | '10'   | '10'   | 'C'
//   FILHOS (ID NUMBER NOT NULL, PAI NUMBER NOT NULL): (1, 1), (2, 1)
//   DESTINO (ID NUMBER NOT NULL PRIMARY KEY, DIA DATE, VALOR NUMBER(15,2), TEXTO VARCHAR2):
//     one row, ID 1, for the writing cases.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/driver.h"

namespace korva::dialect_engine {

enum class Engine { Embedded, Postgres };

// The engine of this run (set once by main, before the first session).
Engine engine();
void setEngine(Engine chosen);

class OracleSession {
  public:
    static OracleSession& shared();

    // The rows as "a|b;c|d": numbers as the session writes them (TO_CHAR without format),
    // dates in the session's date format, null as <null>. A failure gives its message.
    std::string run(const std::string& sql, const std::map<std::string, db::Value>& binds = {});
    // The names of the columns of a query, as the driver reports them.
    std::vector<std::string> columnNames(const std::string& sql);

    struct State;

  private:
    OracleSession();
    std::shared_ptr<State> state_;
};

// The tables above, as the server's owner creates them (dates in ISO text).
const std::vector<const char*>& caseTables();

// The PostgreSQL demo's ADMIN connection, role taken and formats set (oracle_session_pg.cpp).
std::unique_ptr<db::DriverConnection> connectPostgresCases(const std::string& folder);

}  // namespace korva::dialect_engine
