#include "erp/postgres/postgres_role_gate.h"

namespace korva::erp::postgres {

std::vector<std::string> roleGateStatements() {
    return {
        // A row per membership given by the running transaction; its deferred trigger takes the
        // membership back when the transaction ends. No row ever outlives its transaction.
        "CREATE TABLE korva_seguranca.papel_na_transacao (usuario name NOT NULL, "
        "papel name NOT NULL)",
        R"(CREATE FUNCTION korva_seguranca.retira_papel() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  EXECUTE format('REVOKE %I FROM %I', NEW.papel, NEW.usuario);
  DELETE FROM korva_seguranca.papel_na_transacao
   WHERE usuario = NEW.usuario AND papel = NEW.papel;
  RETURN NULL;
END $$)",
        "REVOKE ALL ON FUNCTION korva_seguranca.retira_papel() FROM PUBLIC",
        "CREATE CONSTRAINT TRIGGER retira_ao_fim_da_transacao AFTER INSERT ON "
        "korva_seguranca.papel_na_transacao DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
        "EXECUTE FUNCTION korva_seguranca.retira_papel()",
        // The role's name when the password is right (the caller then sets it), null when it
        // is wrong. Only a role whose password the stand-in keeps can be asked for.
        R"(CREATE FUNCTION korva.habilita_papel(papel_pedido text, senha text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  papel name := lower(papel_pedido);
BEGIN
  IF NOT korva.confere_senha_papel(papel_pedido, senha) THEN RETURN NULL; END IF;
  IF NOT pg_has_role(session_user, papel, 'MEMBER') THEN
    EXECUTE format('GRANT %I TO %I', papel, session_user);
    INSERT INTO korva_seguranca.papel_na_transacao (usuario, papel)
      VALUES (session_user, papel);
  END IF;
  RETURN papel;
END $$)",
    };
}

std::vector<std::string> roleGateGrants() {
    return {
        "REVOKE ALL ON FUNCTION korva.confere_senha_papel(text, text) FROM PUBLIC",
        "REVOKE ALL ON FUNCTION korva.habilita_papel(text, text) FROM PUBLIC",
        "GRANT EXECUTE ON FUNCTION korva.habilita_papel(text, text) TO PUBLIC",
    };
}

const char* defineUserFunction() {
    return R"(CREATE FUNCTION pg_temp.korva_define_usuario(
    usuario text, senha text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = usuario) THEN
    EXECUTE format('CREATE ROLE %I LOGIN NOINHERIT', usuario);
  END IF;
  EXECUTE format('ALTER ROLE %I LOGIN NOINHERIT PASSWORD %L', usuario, senha);
  IF pg_has_role(usuario, 'korva_user', 'MEMBER') THEN
    EXECUTE format('REVOKE korva_user FROM %I', usuario);
  END IF;
END $$)";
}

}  // namespace korva::erp::postgres
