#pragma once

// Oracle-dialect text → SQLite text. Each distinct text is translated once and
// cached; a text the translator cannot handle fails with db::DatabaseError.
//
// Naming contract with the engine (src/erp):
// - ERP objects live in one SQLite file under their qualified upper-case name:
//   korva_ven.parametros → "KORVA_VEN.PARAMETROS" (one quoted identifier).
//   Unqualified objects (DUAL, DBA_JOBS, ALL_USERS, DBA_USERS) keep their upper-case name.
// - A FROM item without an alias gets its last name part as alias, so
//   "FROM korva_fis.empresa ... empresa.razao_social" resolves.
// - ERP routines (package functions, stand-alone functions, with or without parentheses)
//   become calls of SQLite functions named by sqliteRoutineName():
//   KORVA.PKG_KORVA.Get_Empresa → KORVA__PKG_KORVA__GET_EMPRESA().
//   TABLE(pkg.fn) in FROM becomes the table "PKG.FN" (sqliteObjectName).
// - Oracle built-ins become the ora_* functions of oracle_functions.h; the engine
//   registers the session-bound ones (kSessionFunctions).
// - Bind variables become SQLite named parameters with upper-case names (":empresa" →
//   ":EMPRESA", ":1" stays ":1").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korva::db::dialect {

struct BlockStep {
    enum class Kind { Sql, Call, Commit, Rollback };
    Kind kind = Kind::Sql;
    std::string sql;                       // Kind::Sql: translated statement
    std::string routine;                   // Kind::Call: qualified upper-case name, e.g.
                                           // "KORVA.PKG_KORVA.SET_EMPRESA"
    std::vector<std::string> argumentSql;  // Kind::Call: each argument as a SQLite expression
};

struct Translation {
    enum class Kind {
        Sql,       // one SQL statement (query, DML or DDL)
        Block,     // anonymous PL/SQL block: BEGIN step; ...; END;
        SetRole,   // SET ROLE name IDENTIFIED BY password
        Commit,    // COMMIT
        Rollback,  // ROLLBACK
    };
    Kind kind = Kind::Sql;
    std::string sql;               // Kind::Sql
    bool returnsRows = false;      // Kind::Sql: SELECT / WITH
    std::vector<BlockStep> steps;  // Kind::Block
    std::string role;              // Kind::SetRole (upper case)
    std::string rolePassword;      // Kind::SetRole: never log it
    bool changesSchema = false;    // Kind::Sql: DDL run as written (CREATE, DROP, ALTER)
    // Bind variables as first written, without the colon, once each, in order.
    std::vector<std::string> parameterNames;
};

// With a catalogue, columns take their declared types and nullability; the translation is
// cached under the catalogue's key.
class Catalogue;
std::shared_ptr<const Translation> translate(std::string_view oracleSql,
                                             const Catalogue* catalogue = nullptr);

// "korva_ven.parametros" → "KORVA_VEN.PARAMETROS" (unquoted text of the identifier).
std::string sqliteObjectName(std::string_view qualifiedName);
// "KORVA.PKG_KORVA.Get_Empresa" → "KORVA__PKG_KORVA__GET_EMPRESA".
std::string sqliteRoutineName(std::string_view qualifiedName);

// Schemas of the ERP; a dotted name starting with one of them names an ERP object.
const std::vector<std::string>& erpSchemas();

}  // namespace korva::db::dialect
