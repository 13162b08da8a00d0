#pragma once

// One session on a demo database of the stand-in server, set up as the module's sessions
// are (role, formats, company), shared by every case of a test program. Its tables:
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

#include "db/driver.h"

namespace korva::dialect_engine {

class OracleSession {
  public:
    static OracleSession& shared();

    // The rows as "a|b;c|d": numbers as the session writes them (TO_CHAR without format),
    // dates in the session's date format, null as <null>. A failure gives its message.
    std::string run(const std::string& sql, const std::map<std::string, db::Value>& binds = {});

  private:
    OracleSession();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace korva::dialect_engine
