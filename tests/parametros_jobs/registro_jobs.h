#pragma once

// Switching the record's scheduled routines on and off as the pages do: the switch and the
// time typed as "HH:MM" into the time's text column.

#include <string>

namespace korva::db {
class Query;
}

namespace korva::parametros::testing {

// The routine of that letter on at that time (the notice also gets an auto text).
void ligaJob(db::Query& registro, char letra, const std::string& hora);
void desligaJob(db::Query& registro, char letra);
// Every kind on at that time.
void ligaTodos(db::Query& registro, const std::string& hora);

}  // namespace korva::parametros::testing
