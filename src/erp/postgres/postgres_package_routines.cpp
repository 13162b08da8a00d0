// The ERP's packages the module's save and pages call, as PostgreSQL functions with the
// embedded server's behaviour: the job package keeps DBA_JOBS as DBMS_JOB keeps its queue, the
// finance recomputations check their arguments and record the call, the credit rules are
// copied to the company's group, and the bodies of the scheduled jobs (recordedRoutines())
// record themselves. The error texts are the embedded server's (oraMessage), raised as the
// statement's message; no function commits: each runs inside the caller's transaction.

#include <string>

#include "db/postgres/postgres_translation.h"
#include "erp/engine/catalog.h"
#include "erp/engine/ora_errors.h"
#include "erp/engine/routines.h"
#include "erp/postgres/postgres_routines.h"

namespace korva::erp::postgres {
namespace {

std::string literal(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// RAISE of the server's Oracle text; `detail` is a PL/pgSQL text expression put where the
// message names its object or number.
std::string raiseOra(OraError error, const std::string& detail = {}) {
    constexpr std::string_view kMarker = "\x01";
    const std::string text = oraMessage(error, kMarker);
    const auto at = text.find(kMarker);
    const std::string message =
        at == std::string::npos
            ? literal(text)
            : literal(text.substr(0, at)) + " || " + detail + " || " + literal(text.substr(at + 1));
    return "RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = " + message + ";";
}

std::string function(std::string_view qualifiedName) {
    return db::postgres::postgresRoutineName(qualifiedName);
}

// A call's arguments as the routine log keeps them: "3, 2024-01-01 00:00:00", NULL for none.
std::string argumentList(const std::vector<std::string>& parameters) {
    if (parameters.empty()) return "NULL";
    std::string list = "concat_ws(', '";
    for (const auto& p : parameters) list += ", korva.texto_argumento(" + p + ")";
    return list + ")";
}

std::string record(std::string_view routine, const std::vector<std::string>& parameters) {
    return "korva.registra_chamada(" + literal(routine) + ", " + argumentList(parameters) + ")";
}

std::vector<std::string> logStatements() {
    return {
        R"(CREATE FUNCTION korva.texto_argumento(valor numeric) RETURNS text LANGUAGE sql
IMMUTABLE AS $$ SELECT COALESCE(trim_scale(valor)::text, 'NULL') $$)",
        R"(CREATE FUNCTION korva.texto_argumento(valor timestamp) RETURNS text LANGUAGE sql
IMMUTABLE AS $$ SELECT COALESCE(to_char(valor, 'YYYY-MM-DD HH24:MI:SS'), 'NULL') $$)",
        R"(CREATE FUNCTION korva.texto_argumento(valor text) RETURNS text LANGUAGE sql
IMMUTABLE AS $$ SELECT COALESCE(valor, 'NULL') $$)",
        // The log is the server's: sessions read it, only the routines write it.
        R"(CREATE FUNCTION korva.registra_chamada(rotina text, argumentos text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
INSERT INTO korva.log_execucao_rotina (rotina, argumentos, usuario, codigo_empresa, data_execucao)
VALUES (rotina, NULLIF(argumentos, ''), session_user,
        NULLIF(current_setting('korva.empresa', true), '')::numeric, LOCALTIMESTAMP(0)) $$)",
    };
}

std::vector<std::string> jobStatements() {
    const std::string create = R"(CREATE FUNCTION korva.cria_job(p_job numeric,
    p_proxima timestamp, p_intervalo text, p_corpo text) RETURNS void LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF p_job IS NULL THEN
    )" + raiseOra(OraError::NullNotAllowed, literal("\"SYS\".\"JOB$\".\"JOB\"")) +
                               R"(
  END IF;
  IF EXISTS (SELECT 1 FROM public.dba_jobs j WHERE j.job = round(p_job)) THEN
    )" + raiseOra(OraError::UniqueViolated, literal("SYS.I_JOB_JOB")) +
                               R"(
  END IF;
  INSERT INTO public.dba_jobs (job, log_user, priv_user, schema_user, last_date, next_date,
                               interval, what, broken, failures)
  VALUES (round(p_job), session_user, session_user, 'KORVA', NULL, p_proxima, p_intervalo,
          p_corpo, 'N', 0);
END $$)";
    const std::string drop = R"(CREATE FUNCTION korva.remove_job(p_job numeric) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  DELETE FROM public.dba_jobs j WHERE j.job = round(p_job);
  IF NOT FOUND THEN
    )" + raiseOra(OraError::JobNotFound, "COALESCE(round(p_job)::bigint::text, '0')") +
                             R"(
  END IF;
END $$)";
    std::vector<std::string> out = {create, drop};
    for (const char* package : {"KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO",
                                "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO"}) {
        out.push_back("CREATE FUNCTION " + function(package) +
                      "(p_job numeric, p_next_date timestamp, p_interval text, p_what text) "
                      "RETURNS void LANGUAGE sql AS $$ SELECT korva.cria_job(p_job, p_next_date, "
                      "p_interval, p_what) $$");
    }
    for (const char* package : {"KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO",
                                "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO"}) {
        out.push_back("CREATE FUNCTION " + function(package) +
                      "(p_job numeric) RETURNS void LANGUAGE sql AS $$ SELECT "
                      "korva.remove_job(p_job) $$");
    }
    return out;
}

std::vector<std::string> creditStatements() {
    constexpr const char* kAcumulo = "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE";
    constexpr const char* kExposicao =
        "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO";
    constexpr const char* kCopiar =
        "KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO";
    return {
        // A customer that does not exist (0 stands for every customer) is refused.
        R"(CREATE FUNCTION korva_fin.exige_cliente(p_cliente numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_cliente IS NULL OR p_cliente = 0 THEN RETURN; END IF;
  IF NOT EXISTS (SELECT 1 FROM korva_fin.cliente c WHERE c.codigo_cliente = p_cliente) THEN
    )" + raiseOra(OraError::CustomerNotRegistered, "trim_scale(p_cliente)::text") +
            R"(
  END IF;
END $$)",
        "CREATE FUNCTION " + function(kAcumulo) +
            R"((p_cliente numeric, p_inicio timestamp,
    p_fim timestamp) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM korva_fin.exige_cliente(p_cliente);
  IF date_trunc('day', p_inicio) > date_trunc('day', p_fim) THEN
    )" + raiseOra(OraError::PeriodReversed) +
            R"(
  END IF;
  PERFORM )" +
            record(kAcumulo, {"p_cliente", "p_inicio", "p_fim"}) +
            R"(;
END $$)",
        "CREATE FUNCTION " + function(kExposicao) +
            R"((p_cliente numeric, p_data_base timestamp)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM korva_fin.exige_cliente(p_cliente);
  PERFORM )" +
            record(kExposicao, {"p_cliente", "p_data_base"}) +
            R"(;
END $$)",
        // The company's credit-analysis settings and its "Limites de Crédito" users go to the
        // other companies of its group (head office or branch in KORVA_FIS.FILIAL), with the
        // caller's rights: only the companies the session's user is permitted.
        "CREATE FUNCTION " + function(kCopiar) +
            R"((p_empresa numeric, p_alcada numeric,
    p_inativos numeric, p_inadimplente numeric) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  destino numeric;
  limite record;
BEGIN
  IF p_empresa IS NOT NULL AND korva.permissao_empresa(round(p_empresa)) = 0 THEN
    )" + raiseOra(OraError::InsufficientPrivileges) +
            R"(
  END IF;
  FOR destino IN SELECT f.codigo_empresa FROM korva_fis.filial f
                  WHERE f.codigo_empresa_filial = p_empresa
                 UNION SELECT f.codigo_empresa_filial FROM korva_fis.filial f
                  WHERE f.codigo_empresa = p_empresa LOOP
    CONTINUE WHEN destino IS NULL OR destino = round(p_empresa)
                  OR korva.permissao_empresa(destino) = 0;
    UPDATE korva_ven.parametros p SET alcada_aprovar_avfinanceira = p_alcada,
           aprovar_desbloqueio_inativos = p_inativos, aprovar_desbloq_inadimplente = p_inadimplente
     WHERE p.codigo_empresa = destino;
    DELETE FROM korva_ven.permissao_analise_credito c WHERE c.codigo_empresa = destino;
    FOR limite IN SELECT c.usuario, c.solicitar_credito, c.aprovar_credito
                    FROM korva_ven.permissao_analise_credito c
                   WHERE c.codigo_empresa = p_empresa ORDER BY c.id_permissao_credito LOOP
      INSERT INTO korva_ven.permissao_analise_credito (id_permissao_credito, codigo_empresa,
             usuario, solicitar_credito, aprovar_credito)
      VALUES (nextval('korva_ven.sq_permissao_analise_credito'), destino, limite.usuario,
              limite.solicitar_credito, limite.aprovar_credito);
    END LOOP;
  END LOOP;
  PERFORM )" +
            record(kCopiar, {"p_empresa", "p_alcada", "p_inativos", "p_inadimplente"}) +
            R"(;
END $$)",
    };
}

// The variables of the invoice's additional data, a table function read with TABLE(…).
std::vector<std::string> invoiceStatements() {
    return {"CREATE FUNCTION " + function(catalog::kInvoiceFields) +
            "() RETURNS TABLE (campo varchar(60), significado varchar(200)) LANGUAGE sql "
            "IMMUTABLE AS $$ SELECT v.campo::varchar(60), v.significado::varchar(200) FROM (" +
            catalog::invoiceFieldValues() + ") AS v(campo, significado) $$"};
}

// The scheduled jobs' bodies, from the list the embedded server registers.
std::vector<std::string> recordedStatements() {
    std::vector<std::string> out;
    for (const RecordedRoutine& routine : recordedRoutines()) {
        std::string parameters;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < routine.parameterTypes.size(); ++i) {
            names.push_back("$" + std::to_string(i + 1));
            parameters += (i ? ", " : "") + std::string(routine.parameterTypes[i]);
        }
        out.push_back("CREATE FUNCTION " + function(routine.name) + "(" + parameters +
                      ") RETURNS void LANGUAGE sql AS $$ SELECT " + record(routine.name, names) +
                      " $$");
    }
    return out;
}

}  // namespace

std::vector<std::string> packageRoutineStatements() {
    std::vector<std::string> out;
    for (auto part : {logStatements(), jobStatements(), creditStatements(), recordedStatements(),
                      invoiceStatements()}) {
        for (auto& statement : part) out.push_back(std::move(statement));
    }
    return out;
}

}  // namespace korva::erp::postgres
