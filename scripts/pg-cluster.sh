#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests.
#   bash scripts/pg-cluster.sh start DIR PORT   initdb in DIR, starts on 127.0.0.1:PORT and
#                                               writes DIR/conexao, a settings text (SERVER
#                                               NAME=postgresql://127.0.0.1:PORT/postgres,
#                                               USER NAME, PASSWORD) of an administrator
#   bash scripts/pg-cluster.sh stop DIR         stops it and removes DIR
# The tests find the cluster through KORVA_PG_TESTE=DIR/conexao. The server refuses to run as
# root: run as root, the script runs it as the user postgres (or KORVA_PG_USER), DIR owned
# by that user. Durability is off: the cluster lives for one test run.
set -euo pipefail

command="${1:-}"
dir="${2:-}"
[ -n "$command" ] && [ -n "$dir" ] || {
  echo "uso: $0 start PASTA PORTA | stop PASTA" >&2
  exit 2
}

bindir="$(pg_config --bindir 2>/dev/null || true)"
for candidate in "$bindir" /usr/lib/postgresql/*/bin; do
  if [ -n "$candidate" ] && [ -x "$candidate/initdb" ]; then bindir="$candidate"; break; fi
done
if [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL ausente (initdb não encontrado): apt-get install postgresql" >&2
  exit 3
fi

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "${KORVA_PG_USER:-postgres}" -- "$@"
  else
    "$@"
  fi
}

case "$command" in
  start)
    port="${3:?informe a porta}"
    mkdir -p "$dir"
    chmod 700 "$dir"
    [ "$(id -u)" -eq 0 ] && chown "${KORVA_PG_USER:-postgres}:" "$dir"
    password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
    umask 077
    printf '%s\n' "$password" >"$dir/senha"
    [ "$(id -u)" -eq 0 ] && chown "${KORVA_PG_USER:-postgres}:" "$dir/senha"
    as_server "$bindir/initdb" -D "$dir/dados" -U korva_admin --pwfile="$dir/senha" \
      -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    rm -f "$dir/senha"
    as_server "$bindir/pg_ctl" -D "$dir/dados" -l "$dir/servidor.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories='$dir' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60" \
      start >/dev/null || { cat "$dir/servidor.log" >&2; exit 1; }
    printf 'SERVER NAME=postgresql://127.0.0.1:%s/postgres\nUSER NAME=korva_admin\nPASSWORD=%s\n' \
      "$port" "$password" >"$dir/conexao"
    chmod 600 "$dir/conexao"
    echo "KORVA_PG_TESTE=$dir/conexao"
    ;;
  stop)
    if [ -d "$dir/dados" ]; then
      as_server "$bindir/pg_ctl" -D "$dir/dados" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "uso: $0 start PASTA PORTA | stop PASTA" >&2
    exit 2
    ;;
esac
