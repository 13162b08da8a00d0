#!/usr/bin/env bash
# Builds what is missing, creates the demo database on first use, and starts the host
# program on it: the module's screen over the embedded ERP database. Extra arguments go to
# the host (for example --nao-modal or --empresa 2).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh

database=demo/korva-demo.db
if [ ! -f "$database" ]; then
  mkdir -p demo
  # Also writes $database.settings (the host's settings text) and $database.users.
  build/bin/korva-sql --create-demo "$database"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
Não há tela disponível: DISPLAY, WAYLAND_DISPLAY e QT_QPA_PLATFORM estão vazios.
O programa abre janelas; para rodá-lo numa tela virtual:
  apt-get install xvfb
  xvfb-run -a bash scripts/run.sh
MSG
  exit 1
fi

exec build/bin/korva-host "$@" "$database.settings"
