#pragma once

// The gate of the ERP role on a PostgreSQL server. As on Oracle and in the embedded database,
// a login user enables the role KORVA_USER only with the role's password; PostgreSQL's own
// SET ROLE asks no password and lets any member take the role, so no login user is a member.
// korva.habilita_papel(role, password) checks the password and, when it is right, makes the
// session's user a member inside the running transaction only: the same statement takes the
// role (set_config('role', …)), and a deferred trigger revokes the membership when that
// transaction ends, before anything is committed. No other session (not even one of the same
// user) ever sees the membership; a session that crashes takes it along in its rollback.
// Once taken, the role stays with the session (PostgreSQL checks membership when the role is
// set, not afterwards).

#include <string>
#include <vector>

namespace korva::erp::postgres {

// What the gate needs, created with the stand-in (after the schema korva_seguranca and
// korva.confere_senha_papel exist).
std::vector<std::string> roleGateStatements();

// Run after the rights of the ERP schemas are given: before taking the role a login user may
// call only korva.habilita_papel.
std::vector<std::string> roleGateGrants();

// A login user of the ERP: made or updated with its password, NOINHERIT, and no lasting
// membership of the ERP role (one left by an older stand-in is revoked). A function of the
// creating session (pg_temp.korva_define_usuario(usuario, senha)).
const char* defineUserFunction();

}  // namespace korva::erp::postgres
