#pragma once

// The ERP stand-in on a PostgreSQL server, from the same definitions as the embedded
// database (erp/schema): each ERP schema a PostgreSQL schema, the tables with Oracle's column
// limits as PostgreSQL types (VARCHAR2(n) → varchar(n), NUMBER(p,s) → numeric(p,s), DATE →
// timestamp(0), CLOB → text), the views and indexes, the sequences; DUAL and DBA_JOBS; the
// ERP role KORVA_USER that owns the rights (a login user reaches the tables only through
// the role's gate, korva.habilita_papel: see postgres_role_gate.h); the package routines
// the module calls at connection as functions.

#include <string>
#include <string_view>
#include <vector>

namespace korva::erp::postgres {

// "NUMBER(10,2)" → "numeric(10,2)"…
std::string postgresType(std::string_view oracleType);

// "KORVA_VEN.PARAMETROS" → "korva_ven.parametros".
std::string postgresName(std::string_view qualifiedName);

// The statements that create the stand-in in an empty database, in order. Run by a user
// allowed to create schemas, roles and extensions.
std::vector<std::string> postgresSchemaStatements();

// A view or index text of the embedded schema with its quoted qualified names
// ("KORVA_MAT.ALMOXARIFADO") as PostgreSQL names (korva_mat.almoxarifado).
std::string withPostgresNames(std::string_view sqliteText);

}  // namespace korva::erp::postgres
