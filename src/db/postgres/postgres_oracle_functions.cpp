#include "db/postgres/postgres_oracle_functions.h"

namespace korva::db::postgres {

// ora_texto: a value as Oracle turns it into text — a number in the session's form (decimal
// comma, no zero before it, no trailing zeros), a date in the session's date format
// (DD/MM/YYYY HH24:MI:SS, the format KORVA.SET_NLS_PARAMETERS sets).
// ora_add_months, ora_last_day, ora_months_between: Oracle's month arithmetic (the last day
// of a month goes to the last day of the other; fractions of a month count in 31sts).
// ora_para(column, value): a value written to a column, converted to the column's type as
// Oracle converts it (the column, typed by the table's row type, picks the overload); a date
// column also takes the storage form YYYY-MM-DD[ HH24:MI:SS] the demo rows are written in,
// as the embedded database does.
// ora_numero: TO_NUMBER and the implicit conversion of a text (decimal comma) or ORA-01722.
// ora_substr, ora_instr, ora_replace: Oracle's positions (0 is 1, negative counts from the
// end), and '' as null. ora_trunc, ora_round: of a number (places cut to an integer), of a
// text holding one, of a date to a unit (YYYY, Q, MM, WW, IW, W, DD, DAY, HH, MI, CC, IYYY),
// of a date minus a date (PostgreSQL's interval, in days as Oracle counts them).
const char* oracleSessionFunctions() {
    // One text, one implicit transaction: the bodies are checked by the tests, not at each
    // connection (half the time of creating them).
    return R"(
SET LOCAL check_function_bodies = false;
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
CREATE FUNCTION pg_temp.ora_to_date(texto text, modelo text) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  m text := upper(modelo); i int := 1; j int := 1; c text; el text; lit text; k int;
  y int; mo int; d int; h int := 0; mi int := 0; s int := 0; ddd int; jul int; segundos int;
  pm boolean; doze boolean := false; digitos text; n int; largura int; achou boolean;
  agora timestamp := localtimestamp;
  meses text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO',
                        'SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'];
  abrev text[] := ARRAY['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'];
  elementos text[] := ARRAY['SSSSS','MONTH','YYYY','RRRR','HH24','HH12','A.M.','P.M.','YYY','DDD',
                            'MON','AM','PM','YY','RR','MM','DD','HH','MI','SS','FM','FX','Y','J'];
  datas text[] := ARRAY['DAY','DY','IW','WW','Q','W','D'];
BEGIN
  IF texto IS NULL OR texto = '' THEN RETURN NULL; END IF;
  WHILE j <= length(m) LOOP
    c := substr(m, j, 1);
    IF c = '"' THEN
      k := strpos(substr(modelo, j + 1), '"');
      IF k = 0 THEN RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido'; END IF;
      lit := substr(modelo, j + 1, k - 1);
      IF upper(substr(texto, i, length(lit))) <> upper(lit) THEN
        RAISE EXCEPTION 'ORA-01861: o literal não corresponde à string de formato';
      END IF;
      i := i + length(lit); j := j + k + 1;
      CONTINUE;
    END IF;
    IF c !~ '[A-Z0-9]' THEN
      j := j + 1;
      WHILE i <= length(texto) AND substr(texto, i, 1) !~ '[[:alnum:]]' LOOP i := i + 1; END LOOP;
      CONTINUE;
    END IF;
    el := NULL;
    FOREACH lit IN ARRAY elementos LOOP
      IF substr(m, j, length(lit)) = lit THEN el := lit; EXIT; END IF;
    END LOOP;
    IF el IS NULL THEN
      FOREACH lit IN ARRAY datas LOOP
        IF substr(m, j, length(lit)) = lit THEN
          RAISE EXCEPTION 'ORA-01820: código de formato não é válido para TO_DATE';
        END IF;
      END LOOP;
      RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido';
    END IF;
    j := j + length(el);
    IF el IN ('FM', 'FX') THEN CONTINUE; END IF;
    EXIT WHEN i > length(texto);  -- the text ends before the model: the rest takes defaults
    IF el IN ('MONTH', 'MON') THEN
      achou := false;
      FOR k IN 1..12 LOOP
        IF upper(substr(texto, i, length(meses[k]))) = meses[k] THEN
          mo := k; i := i + length(meses[k]); achou := true; EXIT;
        END IF;
      END LOOP;
      IF NOT achou THEN
        FOR k IN 1..12 LOOP
          IF upper(substr(texto, i, 3)) = abrev[k] THEN mo := k; i := i + 3; achou := true; EXIT; END IF;
        END LOOP;
      END IF;
      IF NOT achou THEN RAISE EXCEPTION 'ORA-01843: mês inválido'; END IF;
      CONTINUE;
    END IF;
    IF el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      lit := upper(substr(texto, i, length(el)));
      IF lit IN ('AM', 'A.M.') THEN pm := false;
      ELSIF lit IN ('PM', 'P.M.') THEN pm := true;
      ELSE RAISE EXCEPTION 'ORA-01855: AM/A.M. ou PM/P.M. obrigatório'; END IF;
      i := i + length(el);
      CONTINUE;
    END IF;
    largura := CASE el WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'RR' THEN 4 WHEN 'YYY' THEN 3
                       WHEN 'DDD' THEN 3 WHEN 'Y' THEN 1 WHEN 'SSSSS' THEN 5 WHEN 'J' THEN 7
                       ELSE 2 END;
    digitos := substring(substr(texto, i) FROM '^[0-9]{1,' || largura || '}');
    IF digitos IS NULL THEN
      RAISE EXCEPTION 'ORA-01858: foi encontrado um caractere não numérico onde se esperava um numérico';
    END IF;
    i := i + length(digitos);
    n := digitos::int;
    CASE el
      WHEN 'YYYY' THEN y := n;
      WHEN 'YYY' THEN y := (extract(year FROM agora)::int / 1000) * 1000 + n;
      WHEN 'YY' THEN y := (extract(year FROM agora)::int / 100) * 100 + n;
      WHEN 'Y' THEN y := (extract(year FROM agora)::int / 10) * 10 + n;
      WHEN 'RR', 'RRRR' THEN
        IF length(digitos) > 2 THEN y := n;
        ELSE
          y := (extract(year FROM agora)::int / 100) * 100 + n;
          IF extract(year FROM agora)::int % 100 < 50 AND n >= 50 THEN y := y - 100;
          ELSIF extract(year FROM agora)::int % 100 >= 50 AND n < 50 THEN y := y + 100; END IF;
        END IF;
      WHEN 'MM' THEN
        IF n < 1 OR n > 12 THEN RAISE EXCEPTION 'ORA-01843: mês inválido'; END IF;
        mo := n;
      WHEN 'DD' THEN
        IF n < 1 OR n > 31 THEN
          RAISE EXCEPTION 'ORA-01847: o dia do mês deve estar entre 1 e o último dia do mês';
        END IF;
        d := n;
      WHEN 'DDD' THEN ddd := n;
      WHEN 'HH24' THEN
        IF n > 23 THEN RAISE EXCEPTION 'ORA-01850: a hora deve estar entre 0 e 23'; END IF;
        h := n;
      WHEN 'HH', 'HH12' THEN
        IF n < 1 OR n > 12 THEN RAISE EXCEPTION 'ORA-01849: a hora deve estar entre 1 e 12'; END IF;
        h := n; doze := true;
      WHEN 'MI' THEN
        IF n > 59 THEN RAISE EXCEPTION 'ORA-01851: os minutos devem estar entre 0 e 59'; END IF;
        mi := n;
      WHEN 'SS' THEN
        IF n > 59 THEN RAISE EXCEPTION 'ORA-01852: os segundos devem estar entre 0 e 59'; END IF;
        s := n;
      WHEN 'SSSSS' THEN
        IF n > 86399 THEN
          RAISE EXCEPTION 'ORA-01853: os segundos do dia devem estar entre 0 e 86399';
        END IF;
        segundos := n;
      WHEN 'J' THEN jul := n;
    END CASE;
  END LOOP;
  IF i <= length(texto) AND btrim(substr(texto, i)) <> '' THEN
    RAISE EXCEPTION 'ORA-01830: a imagem do formato de data termina antes de converter toda a string de entrada';
  END IF;
  IF jul IS NOT NULL THEN RETURN to_date(jul::text, 'J')::timestamp; END IF;
  y := COALESCE(y, extract(year FROM agora)::int);
  IF y < 1 OR y > 9999 THEN
    RAISE EXCEPTION 'ORA-01841: o ano (completo) deve estar entre -4713 e +9999, e não ser 0';
  END IF;
  IF doze AND pm THEN h := h % 12 + 12; ELSIF doze THEN h := h % 12; END IF;
  IF segundos IS NOT NULL THEN
    h := segundos / 3600; mi := segundos % 3600 / 60; s := segundos % 60;
  END IF;
  IF ddd IS NOT NULL THEN
    IF ddd < 1 OR ddd > extract(doy FROM make_date(y, 12, 31)) THEN
      RAISE EXCEPTION 'ORA-01848: o dia do ano deve estar entre 1 e 365 (366 para ano bissexto)';
    END IF;
    RETURN make_date(y, 1, 1) + (ddd - 1) + make_time(h, mi, s);
  END IF;
  mo := COALESCE(mo, extract(month FROM agora)::int);
  d := COALESCE(d, 1);
  IF d > extract(day FROM make_date(y, mo, 1) + interval '1 month - 1 day') THEN
    RAISE EXCEPTION 'ORA-01839: data inválida para o mês especificado';
  END IF;
  RETURN make_timestamp(y, mo, d, h, mi, s);
END $$;
CREATE FUNCTION pg_temp.ora_to_number(texto text, modelo text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text := upper(modelo); t text := btrim(texto); negativo boolean := false;
  decimal text; grupo text; inteiros int; decimais int; ponto int; partes text[];
BEGIN
  IF m LIKE 'FM%' THEN m := substr(m, 3); END IF;
  IF m ~ '[^90XDG.,$SMIPRB]' THEN RAISE EXCEPTION 'ORA-01481: modelo de formato de número inválido'; END IF;
  IF texto IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF m ~ 'X' THEN
    IF t !~ '^[0-9A-Fa-f]+$' OR length(t) > length(m) THEN
      RAISE EXCEPTION 'ORA-01722: número inválido';
    END IF;
    RETURN ('x' || lpad(t, 16, '0'))::bit(64)::bigint;
  END IF;
  IF m LIKE '%PR' AND t ~ '^<.*>$' THEN negativo := true; t := substr(t, 2, length(t) - 2); END IF;
  IF m LIKE '%MI' OR m LIKE '%S' THEN
    IF t LIKE '%-' THEN negativo := true; END IF;
    IF t ~ '[-+]$' THEN t := substr(t, 1, length(t) - 1); END IF;
  END IF;
  IF m LIKE 'S%' OR m LIKE '$S%' THEN
    IF t LIKE '-%' THEN negativo := true; END IF;
    IF t ~ '^[-+]' THEN t := substr(t, 2); END IF;
  END IF;
  IF t LIKE '-%' THEN negativo := true; t := substr(t, 2); END IF;
  IF m ~ '\$' THEN t := regexp_replace(t, '^\$', ''); END IF;
  decimal := CASE WHEN m ~ 'D' THEN ',' WHEN m ~ '\.' THEN '.' END;
  grupo := CASE WHEN m ~ 'G' THEN '.' WHEN m ~ ',' THEN ',' END;
  IF grupo IS NOT NULL THEN t := replace(t, grupo, ''); END IF;
  m := regexp_replace(m, '[^90DG.,]', '', 'g');
  ponto := strpos(m, CASE WHEN m ~ 'D' THEN 'D' ELSE '.' END);
  inteiros := length(regexp_replace(CASE WHEN ponto > 0 THEN substr(m, 1, ponto - 1) ELSE m END, '[^90]', '', 'g'));
  decimais := CASE WHEN ponto > 0 THEN length(regexp_replace(substr(m, ponto + 1), '[^90]', '', 'g')) ELSE 0 END;
  IF t !~ ('^[0-9]*(' || CASE WHEN decimal IS NULL THEN '$^' ELSE '\' || decimal END || '[0-9]*)?$') THEN
    RAISE EXCEPTION 'ORA-01722: número inválido';
  END IF;
  partes := string_to_array(t, COALESCE(decimal, '#'));
  IF length(partes[1]) > inteiros OR length(COALESCE(partes[2], '')) > decimais OR t = '' THEN
    RAISE EXCEPTION 'ORA-01722: número inválido';
  END IF;
  RETURN (CASE WHEN negativo THEN -1 ELSE 1 END) * replace(t, COALESCE(decimal, '#'), '.')::numeric;
END $$;
CREATE FUNCTION pg_temp.ora_para(alvo numeric, valor numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT valor $$;
CREATE FUNCTION pg_temp.ora_para(alvo numeric, valor text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.ora_numero(valor) $$;
CREATE FUNCTION pg_temp.ora_para(alvo numeric, valor timestamp) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION 'ORA-00932: tipos de dados inconsistentes: esperava NUMBER, obteve DATE'; END $$;
CREATE FUNCTION pg_temp.ora_para(alvo timestamp, valor timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT valor $$;
CREATE FUNCTION pg_temp.ora_para(alvo timestamp, valor text) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
SELECT CASE WHEN valor ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?$'
            THEN valor::timestamp
            ELSE pg_temp.ora_to_date(valor, 'DD/MM/YYYY HH24:MI:SS') END $$;
CREATE FUNCTION pg_temp.ora_para(alvo timestamp, valor numeric) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION 'ORA-00932: tipos de dados inconsistentes: esperava DATE, obteve NUMBER'; END $$;
CREATE FUNCTION pg_temp.ora_para(alvo text, valor text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(valor, '') $$;
CREATE FUNCTION pg_temp.ora_para(alvo text, valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.ora_texto(valor) $$;
CREATE FUNCTION pg_temp.ora_para(alvo text, valor timestamp) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.ora_texto(valor) $$;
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
CREATE FUNCTION pg_temp.ora_dias(diferenca interval) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT extract(epoch FROM diferenca) / 86400 $$;
CREATE FUNCTION pg_temp.ora_trunc(diferenca interval) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT trunc(pg_temp.ora_dias(diferenca)) $$;
CREATE FUNCTION pg_temp.ora_trunc(diferenca interval, casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(pg_temp.ora_dias(diferenca), trunc(casas)::int) $$;
CREATE FUNCTION pg_temp.ora_round(diferenca interval) RETURNS numeric LANGUAGE sql IMMUTABLE
AS $$ SELECT round(pg_temp.ora_dias(diferenca)) $$;
CREATE FUNCTION pg_temp.ora_round(diferenca interval, casas numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT round(pg_temp.ora_dias(diferenca), trunc(casas)::int) $$;
)";
}

}  // namespace korva::db::postgres
