#pragma once

// Oracle-dialect text → PostgreSQL text. Names are written as the statement wrote them
// (PostgreSQL folds unquoted names to lower case as Oracle folds them to upper case, so the
// same unquoted names meet); binds become $1, $2… in order of first appearance; what has
// no equal in PostgreSQL is rewritten:
//   DUAL (FROM DUAL goes), SYSDATE, USER, NVL, NVL2, DECODE, GREATEST/LEAST, MOD, seq.NEXTVAL
//   / seq.CURRVAL, '' (Oracle's null), || (nulls as ''), exact division, (+) joins, ROWNUM
//   limits, LISTAGG, EXTRACT, CAST to Oracle's types, TABLE(package function), the built-ins
//   of postgres_oracle_functions (TO_CHAR with postgres_formats, TO_DATE, TO_NUMBER, SUBSTR…),
//   values written to a column (converted to its type), unaliased select items (named as
//   Oracle names them: "COUNT(*)"), anonymous blocks BEGIN …; END; (steps run one by one; a
//   routine call schema.pkg.name(…) becomes SELECT schema.pkg__name(…)), COMMIT, ROLLBACK,
//   SET ROLE … IDENTIFIED BY ….
// What the embedded dialect refuses fails here too (ORA-03001 naming the construct), as does
// what PostgreSQL cannot give; a (+) join under OR fails with Oracle's ORA-01719.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korva::db::postgres {

struct PgStep {
    enum class Kind { Sql, Commit, Rollback };
    Kind kind = Kind::Sql;
    std::string sql;
    // Oracle names of the binds, upper case, in the order of $1, $2…
    std::vector<std::string> binds;
};

struct PgTranslation {
    enum class Kind { Sql, Block, SetRole, Commit, Rollback };
    Kind kind = Kind::Sql;
    PgStep statement;           // Kind::Sql
    std::vector<PgStep> steps;  // Kind::Block
    std::string role;           // Kind::SetRole (upper case)
    std::string rolePassword;   // Kind::SetRole: never log it
    // Every bind the text names, as first written, without the colon, once each.
    std::vector<std::string> parameterNames;
};

// Cached per distinct text (a SET ROLE text never is: it holds a password).
std::shared_ptr<const PgTranslation> translateForPostgres(std::string_view oracleSql);

// "KORVA.PKG_KORVA.SET_EMPRESA" → "korva.pkg_korva__set_empresa"; "KORVA.F" → "korva.f".
std::string postgresRoutineName(std::string_view qualifiedName);

}  // namespace korva::db::postgres
