#include "erp/postgres/postgres_schema.h"

#include <cctype>
#include <set>

#include "db/ascii_case.h"
#include "erp/engine/catalog.h"
#include "erp/postgres/postgres_role_gate.h"
#include "erp/postgres/postgres_routines.h"
#include "erp/schema/schema.h"
#include "erp/schema/schema_parts.h"

namespace korva::erp::postgres {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string schemaOf(std::string_view qualifiedName) {
    // Takes the text before the first dot, e.g. "KORVA_VEN.PARAMETROS" → "korva_ven"; with no dot,
    // find gives npos and the whole name is kept.
    return lower(qualifiedName.substr(0, qualifiedName.find('.')));
}

std::string role() {
    return lower(catalog::kErpRole);
}

// The role's password is kept as a hash where no ERP user reaches it; the check runs with
// its owner's rights.
std::vector<std::string> securityStatements() {
    // crypt(senha, senha_hash) reuses the stored hash as its salt, so only the right password
    // reproduces it. The role is looked up as upper(papel_pedido), so its row must hold the name
    // in upper case.
    return {
        "CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public",
        "CREATE SCHEMA korva_seguranca",
        "REVOKE ALL ON SCHEMA korva_seguranca FROM PUBLIC",
        "CREATE TABLE korva_seguranca.papel (papel varchar(30) PRIMARY KEY, "
        "senha_hash varchar(200) NOT NULL)",
        "CREATE TABLE korva_seguranca.usuario (usuario varchar(30) PRIMARY KEY, "
        "no_insert numeric(1) NOT NULL DEFAULT 0, no_update numeric(1) NOT NULL DEFAULT 0, "
        "no_delete numeric(1) NOT NULL DEFAULT 0, "
        "criado timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0))",
        "CREATE TABLE korva_seguranca.empresa_usuario (usuario varchar(30), "
        "codigo_empresa numeric(10), PRIMARY KEY (usuario, codigo_empresa))",
        R"(CREATE FUNCTION korva.confere_senha_papel(papel_pedido text, senha text)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, public AS
$$ SELECT EXISTS (SELECT 1 FROM korva_seguranca.papel p
                   WHERE p.papel = upper(papel_pedido)
                     AND p.senha_hash = public.crypt(senha, p.senha_hash)) $$)",
        "REVOKE ALL ON FUNCTION korva.confere_senha_papel(text, text) FROM PUBLIC",
    };
}

// The Oracle objects the module reads: DUAL gives one row, and DBA_USERS shows a user as OPEN only
// while its role may log in and has not expired.
std::vector<std::string> serverObjectStatements() {
    return {
        "CREATE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy",
        R"(CREATE TABLE public.dba_jobs (
             job numeric NOT NULL PRIMARY KEY, log_user varchar(30), priv_user varchar(30),
             schema_user varchar(30), last_date timestamp(0), this_date timestamp(0),
             next_date timestamp(0), total_time numeric, broken varchar(1) DEFAULT 'N',
             interval varchar(200), failures numeric DEFAULT 0, what varchar(4000)))",
        // The ERP's users (those of korva_seguranca.usuario) as Oracle's catalogue shows them;
        // the views read with their owner's rights, the session only sees the names.
        R"(CREATE VIEW public.all_users AS
             SELECT u.usuario::varchar(30) AS username, r.oid::bigint::numeric AS user_id,
                    u.criado AS created
               FROM korva_seguranca.usuario u JOIN pg_catalog.pg_roles r ON r.rolname = u.usuario)",
        R"(CREATE VIEW public.dba_users AS
             SELECT u.usuario::varchar(30) AS username, r.oid::bigint::numeric AS user_id,
                    (CASE WHEN r.rolcanlogin AND (r.rolvaliduntil IS NULL
                                                  OR r.rolvaliduntil > now())
                          THEN 'OPEN' ELSE 'LOCKED' END)::varchar(32) AS account_status,
                    'USERS'::varchar(30) AS default_tablespace, u.criado AS created
               FROM korva_seguranca.usuario u JOIN pg_catalog.pg_roles r ON r.rolname = u.usuario)",
        R"(CREATE TABLE korva.log_execucao_rotina (
             id_log bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
             rotina varchar(200) NOT NULL, argumentos varchar(4000), usuario varchar(30),
             codigo_empresa numeric, data_execucao timestamp(0) NOT NULL))",
    };
}

}  // namespace

std::string postgresType(std::string_view oracleType) {
    const std::string type = db::upperAscii(oracleType);
    const auto open = type.find('(');
    // For "NUMBER(10,2)", base is "NUMBER" and size is "(10,2)", which is appended as it stands,
    // giving "numeric(10,2)".
    const std::string base = type.substr(0, open);
    const std::string size = open == std::string::npos ? std::string() : type.substr(open);
    if (base == "NUMBER") return size.empty() ? "numeric" : "numeric" + size;
    if (base == "VARCHAR2" || base == "NVARCHAR2") return "varchar" + size;
    if (base == "CHAR") return "char" + size;
    if (base == "DATE") return "timestamp(0)";
    if (base == "CLOB") return "text";
    if (base == "BLOB") return "bytea";
    // INTEGER drops any size and becomes numeric(38,0).
    if (base == "INTEGER") return "numeric(38,0)";
    // An unknown type is passed on whole, only lowercased.
    return lower(oracleType);
}

std::string postgresName(std::string_view qualifiedName) {
    return lower(qualifiedName);
}

std::string withPostgresNames(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto close = text[i] == '"' ? text.find('"', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, close - i - 1);
        // Only a quoted name with a dot that is already all upper case is treated as qualified,
        // e.g. "KORVA_MAT.ALMOXARIFADO" → korva_mat.almoxarifado without quotes, which matches the
        // unquoted lowercase names postgresName creates. A quote with no closing quote is copied
        // as an ordinary character.
        const bool qualified =
            name.find('.') != std::string_view::npos && db::upperAscii(name) == name;
        // Any other quoted name ("Código") stays as written, quotes and all.
        out += qualified ? lower(name) : std::string(text.substr(i, close - i + 1));
        // Jumping to the closing quote lets the loop's ++i resume just after it.
        i = close;
    }
    return out;
}

std::vector<std::string> postgresSchemaStatements() {
    std::vector<std::string> out;
    // A std::set drops duplicate schemas and keeps their order stable; korva is always present
    // because the routines and the gate live in it.
    std::set<std::string> schemas = {"korva", schemaOf(catalog::kInvoiceFields)};
    for (const auto& table : schema::tables()) schemas.insert(schemaOf(table.name));
    for (const auto& sequence : schema::sequences()) schemas.insert(schemaOf(sequence.name));

    // The role comes first because every later GRANT names it; NOLOGIN means it can only be
    // reached through the gate.
    out.push_back("CREATE ROLE " + role() + " NOLOGIN");
    for (const auto& name : schemas) out.push_back("CREATE SCHEMA " + name);
    for (auto& s : securityStatements()) out.push_back(std::move(s));
    for (auto& s : roleGateStatements()) out.push_back(std::move(s));
    for (auto& s : serverObjectStatements()) out.push_back(std::move(s));

    for (const auto& table : schema::tables()) {
        std::string sql = "CREATE TABLE " + postgresName(table.name) + " (";
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            // Column names are emitted unquoted and lowercase, with a newline before the first and
            // a comma before each later one.
            sql += (i ? ",\n  " : "\n  ") + lower(table.columns[i].name) + " " +
                   postgresType(table.columns[i].type);
        }
        if (!table.key.empty()) {
            // Named as the embedded database names it, so that a duplicate key reports the
            // same constraint (SCHEMA.PK_TABLE).
            const std::string tableName = postgresName(table.name);
            // The part after the dot names the key, e.g. korva_ven.parametros → pk_parametros.
            // With no dot, find gives npos, npos + 1 wraps to 0, and the whole name is used.
            sql += ",\n  CONSTRAINT pk_" + tableName.substr(tableName.find('.') + 1) +
                   " PRIMARY KEY (";
            for (std::size_t i = 0; i < table.key.size(); ++i)
                sql += (i ? ", " : "") + lower(table.key[i]);
            sql += ")";
        }
        out.push_back(sql + "\n)");
    }
    for (const auto& index : schema::indexStatements()) {
        // An index takes its table's schema: its own name is not qualified.
        std::string text = withPostgresNames(index);
        // The position just past "INDEX "; the text from there up to and including the next dot,
        // the index's schema prefix, is cut out, so "INDEX korva_mat.ix ON …" becomes "INDEX ix ON
        // …".
        const auto name = text.find("INDEX ") + 6;
        const auto dot = text.find('.', name);
        out.push_back(text.substr(0, name) + text.substr(dot + 1));
    }
    for (const auto& view : schema::viewStatements()) out.push_back(withPostgresNames(view));
    for (const auto& sequence : schema::sequences()) {
        out.push_back("CREATE SEQUENCE " + postgresName(sequence.name) + " START " +
                      std::to_string(sequence.start));
    }
    // Routines come after the tables, since PostgreSQL checks a LANGUAGE sql body's references
    // when it is created, e.g. korva_fis.conta_contabil in possui_filhos.
    for (auto& s : routineStatements()) out.push_back(std::move(s));
    for (auto& s : packageRoutineStatements()) out.push_back(std::move(s));

    // The rights belong to the role; the users get the role, not the rights.
    for (const auto& name : schemas) {
        out.push_back("GRANT USAGE ON SCHEMA " + name + " TO " + role());
        out.push_back("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + name +
                      " TO " + role());
        out.push_back("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + name + " TO " + role());
        // This takes away PostgreSQL's default EXECUTE for PUBLIC on every function in these
        // schemas, so that only the role can call them.
        out.push_back("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA " + name + " FROM PUBLIC");
        out.push_back("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA " + name + " TO " + role());
    }
    // Before taking the role a login user reaches only the role's gate.
    out.push_back("GRANT USAGE ON SCHEMA korva TO PUBLIC");
    // Together with USAGE on korva, these grants reopen a single function, habilita_papel, to
    // every user.
    for (auto& s : roleGateGrants()) out.push_back(std::move(s));
    // public is not in the schema set, so its server objects get their rights here. The log table
    // received every right in the loop above; the revoke that follows leaves the role only SELECT
    // on it.
    out.push_back("GRANT SELECT ON public.dba_jobs, public.all_users, public.dba_users TO " +
                  role());
    // The server keeps the routine log: sessions read it.
    out.push_back("REVOKE INSERT, UPDATE, DELETE ON korva.log_execucao_rotina FROM " + role());
    return out;
}

}  // namespace korva::erp::postgres
