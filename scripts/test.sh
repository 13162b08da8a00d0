#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen, no display needed).
# The tests that need a PostgreSQL server run on a throwaway cluster started here in a
# temporary folder on a loopback port and stopped at the end; without PostgreSQL they are
# skipped with one line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen

cluster=""
stop_cluster() { [ -n "$cluster" ] && bash scripts/pg-cluster.sh stop "$cluster" || true; }
trap stop_cluster EXIT
if [ -z "${KORVA_PG_TESTE:-}" ]; then
  folder="$(mktemp -d /tmp/korva-pg.XXXXXX)"
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 40000))
    status=0
    bash scripts/pg-cluster.sh start "$folder" "$port" >/dev/null 2>"$folder.erro" || status=$?
    if [ "$status" -eq 0 ]; then
      cluster="$folder"
      export KORVA_PG_TESTE="$folder/conexao"
      echo "Servidor PostgreSQL de teste em 127.0.0.1:$port"
      break
    fi
    bash scripts/pg-cluster.sh stop "$folder" >/dev/null 2>&1 || true
    mkdir -p "$folder"
    [ "$status" -eq 3 ] && break  # PostgreSQL is not installed
  done
  if [ -z "$cluster" ]; then
    echo "PostgreSQL indisponível ($(head -n 1 "$folder.erro")): testes do servidor pulados"
    rm -rf "$folder"
  fi
  rm -f "$folder.erro"
fi

ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)"
