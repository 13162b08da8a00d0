#include "db/postgres/postgres_oracle_functions.h"

namespace korva::db::postgres {

// ora_texto: a value as Oracle turns it into text — a number in the session's form (decimal
// comma, no zero before it, no trailing zeros), a date in the session's date format
// (DD/MM/YYYY HH24:MI:SS, the format KORVA.SET_NLS_PARAMETERS sets).
// ora_add_months, ora_last_day, ora_months_between: Oracle's month arithmetic (the last day
// of a month goes to the last day of the other; fractions of a month count in 31sts).
// ora_numero: TO_NUMBER and the implicit conversion of a text (decimal comma) or ORA-01722.
// ora_substr, ora_instr, ora_replace: Oracle's positions (0 is 1, negative counts from the
// end), and '' as null. ora_trunc, ora_round: of a number (places cut to an integer), of a
// text holding one, of a date to a unit (YYYY, Q, MM, WW, IW, W, DD, DAY, HH, MI, CC, IYYY).
const char* oracleSessionFunctions() {
    return R"(
CREATE FUNCTION pg_temp.ora_texto(valor text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT NULLIF(valor, '') $$;
CREATE FUNCTION pg_temp.ora_texto(valor numeric) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT replace(regexp_replace(trim_scale(valor)::text, '^(-?)0\.', '\1.'), '.', ',') $$;
CREATE FUNCTION pg_temp.ora_texto(valor timestamp) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT to_char(valor, 'DD/MM/YYYY HH24:MI:SS') $$;
CREATE FUNCTION pg_temp.ora_last_day(data timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE
AS $$ SELECT (date_trunc('month', data) + interval '1 month' - interval '1 day'
              + (data - date_trunc('day', data)))::timestamp(0) $$;
CREATE FUNCTION pg_temp.ora_add_months(data timestamp, meses numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
SELECT (CASE WHEN data::date = pg_temp.ora_last_day(data)::date
             THEN pg_temp.ora_last_day(data + make_interval(months => trunc(meses)::int))
             ELSE data + make_interval(months => trunc(meses)::int) END)::timestamp(0) $$;
CREATE FUNCTION pg_temp.ora_months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE
  WHEN extract(day FROM a) = extract(day FROM b)
    OR (a::date = pg_temp.ora_last_day(a)::date AND b::date = pg_temp.ora_last_day(b)::date)
  THEN ((extract(year FROM a) - extract(year FROM b)) * 12
        + extract(month FROM a) - extract(month FROM b))::numeric
  ELSE ((extract(year FROM a) - extract(year FROM b)) * 12
        + extract(month FROM a) - extract(month FROM b))::numeric
       + (extract(epoch FROM (a - date_trunc('month', a)))
          - extract(epoch FROM (b - date_trunc('month', b))))::numeric / 86400 / 31
  END $$;
CREATE FUNCTION pg_temp.ora_numero(valor numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT valor $$;
CREATE FUNCTION pg_temp.ora_numero(valor text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE limpo text := btrim(valor);
BEGIN
  IF limpo IS NULL OR limpo = '' THEN RETURN NULL; END IF;
  IF limpo !~ '^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RAISE EXCEPTION 'ORA-01722: número inválido';
  END IF;
  RETURN replace(limpo, ',', '.')::numeric;
END $$;
CREATE FUNCTION pg_temp.ora_numero_formato(valor numeric) RETURNS numeric LANGUAGE sql
IMMUTABLE AS $$ SELECT valor $$;
CREATE FUNCTION pg_temp.ora_numero_formato(valor text) RETURNS numeric LANGUAGE sql
IMMUTABLE AS $$ SELECT pg_temp.ora_numero(valor) $$;
CREATE FUNCTION pg_temp.ora_numero_formato(valor timestamp) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido'; END $$;
CREATE FUNCTION pg_temp.ora_formato_invalido(valor numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION 'ORA-01481: modelo de formato de número inválido'; END $$;
CREATE FUNCTION pg_temp.ora_formato_invalido(valor timestamp) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido'; END $$;
CREATE FUNCTION pg_temp.ora_cientifico(valor numeric, casas int, largura int, fm boolean)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE e int := 0; m numeric := 0; saida text;
BEGIN
  IF valor IS NULL THEN RETURN NULL; END IF;
  IF valor <> 0 THEN
    e := floor(log(abs(valor)));
    m := round(valor / power(10::numeric, e), casas);
    IF abs(m) >= 10 THEN e := e + 1; m := round(valor / power(10::numeric, e), casas); END IF;
  END IF;
  saida := trim(to_char(m, 'FM0' || CASE WHEN casas > 0 THEN '.' || repeat('0', casas) ELSE '' END))
           || 'E' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 2, '0');
  RETURN CASE WHEN fm THEN saida ELSE lpad(saida, largura) END;
END $$;
CREATE FUNCTION pg_temp.ora_substr(t text, inicio numeric, n numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN p < 1 OR trunc(n) < 1 THEN NULL ELSE NULLIF(substr(t, p, trunc(n)::int), '') END
  FROM (SELECT CASE WHEN trunc(inicio) = 0 THEN 1
                    WHEN inicio < 0 THEN length(t) + trunc(inicio)::int + 1
                    ELSE trunc(inicio)::int END AS p) x $$;
CREATE FUNCTION pg_temp.ora_substr(t text, inicio numeric) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT pg_temp.ora_substr(t, inicio, length(t) + 1) $$;
CREATE FUNCTION pg_temp.ora_instr(s text, procura text, inicio numeric DEFAULT 1,
                                  ocorrencia numeric DEFAULT 1) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE i int; achou int := 0; pos int;
BEGIN
  IF s IS NULL OR procura IS NULL OR inicio IS NULL OR ocorrencia IS NULL THEN RETURN NULL; END IF;
  IF trunc(inicio) = 0 THEN RETURN 0; END IF;
  IF inicio > 0 THEN
    i := trunc(inicio)::int;
    LOOP
      pos := strpos(substr(s, i), procura);
      IF pos = 0 THEN RETURN 0; END IF;
      i := i + pos - 1;
      achou := achou + 1;
      IF achou = ocorrencia THEN RETURN i; END IF;
      i := i + 1;
    END LOOP;
  END IF;
  i := length(s) + trunc(inicio)::int + 1;
  WHILE i >= 1 LOOP
    IF substr(s, i, length(procura)) = procura THEN
      achou := achou + 1;
      IF achou = ocorrencia THEN RETURN i; END IF;
    END IF;
    i := i - 1;
  END LOOP;
  RETURN 0;
END $$;
CREATE FUNCTION pg_temp.ora_replace(s text, de text, para text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT NULLIF(CASE WHEN de IS NULL THEN s ELSE replace(s, de, COALESCE(para, '')) END, '') $$;
CREATE FUNCTION pg_temp.ora_trunc(valor numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT trunc(valor) $$;
CREATE FUNCTION pg_temp.ora_trunc(valor numeric, casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(valor, trunc(casas)::int) $$;
CREATE FUNCTION pg_temp.ora_trunc(valor text) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT trunc(pg_temp.ora_numero(valor)) $$;
CREATE FUNCTION pg_temp.ora_trunc(valor text, casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.ora_trunc(pg_temp.ora_numero(valor), casas) $$;
CREATE FUNCTION pg_temp.ora_round(valor numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT round(valor) $$;
CREATE FUNCTION pg_temp.ora_round(valor numeric, casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT round(valor, trunc(casas)::int) $$;
CREATE FUNCTION pg_temp.ora_round(valor text) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT round(pg_temp.ora_numero(valor)) $$;
CREATE FUNCTION pg_temp.ora_round(valor text, casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.ora_round(pg_temp.ora_numero(valor), casas) $$;
CREATE FUNCTION pg_temp.ora_trunc(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE
AS $$ SELECT date_trunc('day', d)::timestamp(0) $$;
CREATE FUNCTION pg_temp.ora_round(d timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE
AS $$ SELECT date_trunc('day', d + interval '12 hours')::timestamp(0) $$;
CREATE FUNCTION pg_temp.ora_trunc(d timestamp, unidade text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE u text := upper(btrim(unidade)); dia timestamp := date_trunc('day', d);
BEGIN
  IF d IS NULL OR unidade IS NULL THEN RETURN NULL; END IF;
  IF u IN ('CC', 'SCC') THEN
    RETURN make_date(((extract(year FROM d)::int - 1) / 100) * 100 + 1, 1, 1);
  ELSIF u IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
    RETURN date_trunc('year', d);
  ELSIF u IN ('IYYY', 'IYY', 'IY', 'I') THEN
    RETURN date_trunc('week', make_date(extract(isoyear FROM d)::int, 1, 4));
  ELSIF u = 'Q' THEN RETURN date_trunc('quarter', d);
  ELSIF u IN ('MONTH', 'MON', 'MM', 'RM') THEN RETURN date_trunc('month', d);
  ELSIF u = 'WW' THEN
    RETURN dia - ((dia::date - date_trunc('year', d)::date) % 7) * interval '1 day';
  ELSIF u = 'IW' THEN RETURN date_trunc('week', d);
  ELSIF u = 'W' THEN RETURN dia - ((extract(day FROM d)::int - 1) % 7) * interval '1 day';
  ELSIF u IN ('DDD', 'DD', 'J') THEN RETURN dia;
  ELSIF u IN ('DAY', 'DY', 'D') THEN RETURN dia - extract(dow FROM d)::int * interval '1 day';
  ELSIF u IN ('HH', 'HH12', 'HH24') THEN RETURN date_trunc('hour', d);
  ELSIF u = 'MI' THEN RETURN date_trunc('minute', d);
  END IF;
  RAISE EXCEPTION 'ORA-01898: precisão especificada em excesso';
END $$;
CREATE FUNCTION pg_temp.ora_round(d timestamp, unidade text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE u text := upper(btrim(unidade)); mes int := extract(month FROM d)::int;
BEGIN
  IF d IS NULL OR unidade IS NULL THEN RETURN NULL; END IF;
  IF u IN ('CC', 'SCC') THEN
    RETURN pg_temp.ora_trunc(d + interval '50 years', u);
  ELSIF u IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
    RETURN date_trunc('year', d + interval '6 months');
  ELSIF u = 'Q' THEN
    RETURN date_trunc('quarter', d) + CASE WHEN (mes - 1) % 3 = 2 OR ((mes - 1) % 3 = 1 AND
      extract(day FROM d) >= 16) THEN interval '3 months' ELSE interval '0' END;
  ELSIF u IN ('MONTH', 'MON', 'MM', 'RM') THEN
    RETURN date_trunc('month', d) + CASE WHEN extract(day FROM d) >= 16
                                         THEN interval '1 month' ELSE interval '0' END;
  ELSIF u IN ('WW', 'IW', 'W', 'DAY', 'DY', 'D', 'IYYY', 'IYY', 'IY', 'I') THEN
    RETURN pg_temp.ora_trunc(d + interval '84 hours', u);
  ELSIF u IN ('DDD', 'DD', 'J') THEN RETURN date_trunc('day', d + interval '12 hours');
  ELSIF u IN ('HH', 'HH12', 'HH24') THEN RETURN date_trunc('hour', d + interval '30 minutes');
  ELSIF u = 'MI' THEN RETURN date_trunc('minute', d + interval '30 seconds');
  END IF;
  RAISE EXCEPTION 'ORA-01898: precisão especificada em excesso';
END $$;
)";
}

}  // namespace korva::db::postgres
