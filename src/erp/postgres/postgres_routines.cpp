#include "erp/postgres/postgres_routines.h"

namespace korva::erp::postgres {
namespace {

// A text in arithmetic with a number is a number as the session writes it (decimal comma),
// or ORA-01722.
void appendOracleTextArithmetic(std::vector<std::string>& out) {
    out.push_back(R"(CREATE FUNCTION public.ora_numero_texto(texto text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE limpo text := btrim(texto);
BEGIN
  IF limpo IS NULL OR limpo = '' THEN RETURN NULL; END IF;
  IF limpo !~ '^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RAISE EXCEPTION 'ORA-01722: número inválido';
  END IF;
  RETURN replace(limpo, ',', '.')::numeric;
END $$)");
    const std::pair<const char*, const char*> operations[] = {
        {"+", "soma"}, {"-", "subtrai"}, {"*", "multiplica"}, {"/", "divide"}};
    for (const auto& [symbol, name] : operations) {
        const std::string op = symbol;
        out.push_back("CREATE FUNCTION public.ora_" + std::string(name) +
                      "(texto text, numero numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS "
                      "$$ SELECT public.ora_numero_texto(texto) " +
                      op + " numero $$");
        out.push_back("CREATE FUNCTION public.ora_" + std::string(name) +
                      "(numero numeric, texto text) RETURNS numeric LANGUAGE sql IMMUTABLE AS "
                      "$$ SELECT numero " +
                      op + " public.ora_numero_texto(texto) $$");
        out.push_back("CREATE OPERATOR public." + op + " (LEFTARG = text, RIGHTARG = numeric, " +
                      "FUNCTION = public.ora_" + name + ")");
        out.push_back("CREATE OPERATOR public." + op + " (LEFTARG = numeric, RIGHTARG = text, " +
                      "FUNCTION = public.ora_" + name + ")");
    }
}

// Oracle converts a text compared with a number to a number, and adds days to a date (also
// written days + date); PostgreSQL has neither, so the stand-in declares them as operators.
void appendOracleConversions(std::vector<std::string>& out) {
    appendOracleTextArithmetic(out);
    struct Operator {
        const char* symbol;
        const char* name;
    };
    const Operator comparisons[] = {{"=", "eq"}, {"<>", "ne"}, {"<", "lt"},
                                    {">", "gt"}, {"<=", "le"}, {">=", "ge"}};
    for (const auto& op : comparisons) {
        const std::string symbol = op.symbol;
        const std::string name = op.name;
        out.push_back("CREATE FUNCTION public.ora_" + name +
                      "(texto text, numero numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
                      "$$ SELECT public.ora_numero_texto(texto) " +
                      symbol + " numero $$");
        out.push_back("CREATE FUNCTION public.ora_" + name +
                      "(numero numeric, texto text) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
                      "$$ SELECT numero " +
                      symbol + " public.ora_numero_texto(texto) $$");
        out.push_back("CREATE OPERATOR public." + symbol +
                      " (LEFTARG = text, RIGHTARG = "
                      "numeric, FUNCTION = public.ora_" +
                      name + ")");
        out.push_back("CREATE OPERATOR public." + symbol +
                      " (LEFTARG = numeric, RIGHTARG = "
                      "text, FUNCTION = public.ora_" +
                      name + ")");
    }
    // Past 31/12/9999 Oracle's DATE ends (ORA-01841).
    out.push_back(
        "CREATE FUNCTION public.ora_mais_dias(data timestamp, dias numeric) RETURNS timestamp "
        "LANGUAGE plpgsql IMMUTABLE AS $$ DECLARE r timestamp := data + dias * interval '1 day'; "
        "BEGIN IF extract(year FROM r) > 9999 OR extract(year FROM r) < -4712 THEN RAISE "
        "EXCEPTION 'ORA-01841: o ano (completo) deve estar entre -4713 e +9999, e não ser 0'; "
        "END IF; RETURN r; END $$");
    out.push_back(
        "CREATE FUNCTION public.ora_menos_dias(data timestamp, dias numeric) RETURNS timestamp "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT data - dias * interval '1 day' $$");
    out.push_back(
        "CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = numeric, "
        "FUNCTION = public.ora_mais_dias)");
    out.push_back(
        "CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = numeric, "
        "FUNCTION = public.ora_menos_dias)");
    out.push_back(
        "CREATE FUNCTION public.ora_dias_mais(dias numeric, data timestamp) RETURNS timestamp "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_mais_dias(data, dias) $$");
    out.push_back(
        "CREATE OPERATOR public.+ (LEFTARG = numeric, RIGHTARG = timestamp, "
        "FUNCTION = public.ora_dias_mais)");
}

}  // namespace

// The routines the module calls on every connection, as functions of the session's settings.
std::vector<std::string> routineStatements() {
    std::vector<std::string> out = {
        R"(CREATE FUNCTION korva.set_nls_parameters() RETURNS void LANGUAGE sql AS
$$ SELECT set_config('datestyle', 'ISO, DMY', false); SELECT NULL::void $$)",
        R"(CREATE FUNCTION korva.pkg_korva__set_empresa(empresa numeric) RETURNS void
LANGUAGE sql AS $$ SELECT set_config('korva.empresa', empresa::text, false); SELECT NULL::void $$)",
        R"(CREATE FUNCTION korva.pkg_korva__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT NULLIF(current_setting('korva.empresa', true), '')::numeric $$)",
        // The login user's rights and companies (the session's user, whatever role it took).
        R"(CREATE FUNCTION korva.falta_direito(direito text) RETURNS numeric LANGUAGE sql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS
$$ SELECT COALESCE((SELECT CASE direito WHEN 'INSERT' THEN u.no_insert WHEN 'UPDATE'
                    THEN u.no_update ELSE u.no_delete END
                      FROM korva_seguranca.usuario u WHERE u.usuario = session_user), 0) $$)",
        R"(CREATE FUNCTION korva.pkg_korva__get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT korva.falta_direito('INSERT') $$)",
        R"(CREATE FUNCTION korva.pkg_korva__get_no_update() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT korva.falta_direito('UPDATE') $$)",
        R"(CREATE FUNCTION korva.pkg_korva__get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT korva.falta_direito('DELETE') $$)",
        R"(CREATE FUNCTION korva.empresas_do_usuario() RETURNS SETOF numeric LANGUAGE sql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS
$$ SELECT e.codigo_empresa FROM korva_seguranca.empresa_usuario e
    WHERE e.usuario = session_user $$)",
        "CREATE VIEW korva.empresas_permitidas AS "
        "SELECT codigo_empresa FROM korva.empresas_do_usuario() AS e(codigo_empresa)",
        R"(CREATE FUNCTION korva.permissao_empresa(empresa numeric) RETURNS numeric LANGUAGE sql
STABLE AS $$ SELECT CASE WHEN EXISTS (SELECT 1 FROM korva.empresas_permitidas p
                                      WHERE p.codigo_empresa = empresa) THEN 1 ELSE 0 END $$)",
        // Tax ids and hours of the day for display.
        R"(CREATE FUNCTION korva.formata_mascara(valor text, mascara text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  digitos text := regexp_replace(COALESCE(valor, ''), '[^0-9]', '', 'g');
  lugares int := length(mascara) - length(replace(mascara, '0', ''));
  saida text := '';
  proximo int := 1;
  c text;
BEGIN
  IF valor IS NULL THEN RETURN NULL; END IF;
  IF digitos = '' OR length(digitos) > lugares THEN RETURN valor; END IF;
  digitos := lpad(digitos, lugares, '0');
  FOREACH c IN ARRAY regexp_split_to_array(mascara, '') LOOP
    IF c = '0' THEN saida := saida || substr(digitos, proximo, 1); proximo := proximo + 1;
    ELSE saida := saida || c; END IF;
  END LOOP;
  RETURN saida;
END $$)",
        R"(CREATE FUNCTION korva.formata_cpf(valor text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT korva.formata_mascara(valor, '000.000.000-00') $$)",
        R"(CREATE FUNCTION korva.formata_cnpj(valor text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT korva.formata_mascara(valor, '00.000.000/0000-00') $$)",
        // A fraction of a day as "HH:MI" (0.25 → "06:00"), to the nearest minute.
        R"(CREATE FUNCTION korva.converte_numero_em_horas(fracao numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN fracao IS NULL THEN NULL ELSE
  lpad((m / 60)::text, 2, '0') || ':' || lpad((m % 60)::text, 2, '0') END
  FROM (SELECT (round((fracao - floor(fracao)) * 1440) % 1440)::int AS m) x $$)",
        // A text argument converted as Oracle converts it implicitly (a bind that stands alone
        // in a select list, or a null, arrives as text).
        R"(CREATE FUNCTION korva.converte_numero_em_horas(fracao text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT korva.converte_numero_em_horas($1::numeric) $$)",
        // 1 when some account names this one as its parent, 0 for a leaf (and for none). The
        // argument by number: the table has a column CONTA, which a bare name would mean.
        R"(CREATE FUNCTION korva_fis.pkg_conta_contabil__possui_filhos(conta numeric)
RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT CASE WHEN EXISTS (SELECT 1 FROM korva_fis.conta_contabil c
                            WHERE c.codigo_conta_pai = $1) THEN 1 ELSE 0 END $$)",
        // Oracle's TRUNC of a date, beside PostgreSQL's TRUNC of a number.
        R"(CREATE FUNCTION public.trunc(data timestamp) RETURNS timestamp(0) LANGUAGE sql
IMMUTABLE AS $$ SELECT date_trunc('day', data)::timestamp(0) $$)",
    };
    appendOracleConversions(out);
    return out;
}

}  // namespace korva::erp::postgres
