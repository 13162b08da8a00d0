#include "db/postgres/postgres_oracle_functions.h"

namespace korva::db::postgres {

// ora_texto: a value as Oracle turns it into text — a number in the session's form (decimal
// comma, no zero before it, no trailing zeros), a date in the session's date format
// (DD/MM/YYYY HH24:MI:SS, the format KORVA.SET_NLS_PARAMETERS sets).
// ora_add_months, ora_last_day, ora_months_between: Oracle's month arithmetic (the last day
// of a month goes to the last day of the other; fractions of a month count in 31sts).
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
)";
}

}  // namespace korva::db::postgres
