#!/usr/bin/env bash
# The screenshots of the module on a PostgreSQL demo database are the embedded demo's, pixel
# for pixel (both demos hold the same rows). Skipped (77) without a test cluster.
#   capturas_iguais_test.sh BUILD_DIR
set -euo pipefail
bin="$1/bin"
if [ -z "${KORVA_PG_TESTE:-}" ]; then
  echo "PULADO: sem servidor PostgreSQL de teste (KORVA_PG_TESTE não definido)"
  exit 77
fi
value() { sed -n "s/^$1=//p" "$KORVA_PG_TESTE"; }
server="$(value 'SERVER NAME')"
base="${server%/*}"
admin="$(value 'USER NAME')"
export PGPASSWORD="$(value PASSWORD)"
hostport="${base#postgresql://}"
database="korva_capturas_$$"
psql_admin() { psql -h "${hostport%:*}" -p "${hostport##*:}" -U "$admin" -d postgres -qAt "$@"; }

work="$(mktemp -d)"
cleanup() {
  psql_admin -c "DROP DATABASE IF EXISTS $database WITH (FORCE)" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
export KORVA_INSTALL_SETTINGS="$work/instalacao.conf"
export QT_QPA_PLATFORM=offscreen

psql_admin -c "CREATE DATABASE $database" >/dev/null
KORVA_PASSWORD="$PGPASSWORD" "$bin/korva-sql" --create-demo "$base/$database" "$work/pg" \
  --user "$admin" >/dev/null
"$bin/korva-sql" --create-demo "$work/demo.db" >/dev/null

"$bin/korva-host" --capturas "$work/embutido" "$work/demo.db.settings" >/dev/null 2>&1
"$bin/korva-host" --capturas "$work/postgres" "$work/pg.settings" >/dev/null 2>&1

count="$(ls "$work/embutido" | wc -l)"
[ "$count" -gt 0 ] || { echo "nenhuma captura do banco embutido" >&2; exit 1; }
diff <(cd "$work/embutido" && ls) <(cd "$work/postgres" && ls) >&2 ||
  { echo "as capturas não têm os mesmos nomes" >&2; exit 1; }
different=0
for picture in "$work/embutido"/*.png; do
  if ! cmp -s "$picture" "$work/postgres/$(basename "$picture")"; then
    echo "diferente no PostgreSQL: $(basename "$picture")" >&2
    different=$((different + 1))
  fi
done
[ "$different" -eq 0 ] || exit 1
echo "$count capturas iguais nos dois bancos"
