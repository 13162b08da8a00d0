#!/usr/bin/env bash
# Builds the Debian package (build/korva_VERSION_ARCH.deb) and tries it:
#   bash scripts/package.sh              unpacks it into a temporary folder and runs it there
#   bash scripts/package.sh --instalar   installs it on this machine (apt resolves its
#                                        dependencies; root or sudo) and runs the installed
#                                        programs: meant for a clean machine or container; it
#                                        stays installed
#   bash scripts/package.sh --verificar  dpkg -i on this machine (root or sudo), runs the
#                                        programs installed in /usr/bin, compares their
#                                        screenshots with the build tree's, then purges the
#                                        package and every package its installation pulled
#                                        in, and checks that the machine's packages are as
#                                        they were; with KORVA_PG_TESTE (a test cluster of
#                                        scripts/pg-cluster.sh) also on a PostgreSQL demo
# Running it means: korva-sql --create-demo, then korva-host --capturas on that database.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=desempacotar
case "${1:-}" in
  "") ;;
  --instalar) mode=instalar ;;
  --verificar) mode=verificar ;;
  *) echo "uso: bash scripts/package.sh [--instalar | --verificar]" >&2; exit 2 ;;
esac
if [ "$mode" != desempacotar ] && [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

bash scripts/build.sh
(cd build && cpack -G DEB >/dev/null)
package="$(ls -t build/korva_*.deb | head -n 1)"
echo "Pacote: $package"
dpkg-deb --field "$package" Depends

work="$(mktemp -d /tmp/korva-pacote.XXXXXX)"
export KORVA_INSTALL_SETTINGS="$work/instalacao.conf"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

installed_packages() { dpkg-query -W -f '${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort; }
files_of_package=()
pg_database=
cleanup() {
  local status=$?
  if [ -n "$pg_database" ]; then
    psql -h "${hostport%:*}" -p "${hostport##*:}" -U "$admin" -d postgres -qAt \
      -c "DROP DATABASE IF EXISTS $pg_database WITH (FORCE)" >/dev/null 2>&1 || true
  fi
  if [ "$mode" = verificar ] && [ -f "$work/antes" ]; then
    echo "Removendo o pacote e o que a instalação trouxe"
    DEBIAN_FRONTEND=noninteractive $SUDO dpkg --purge korva >/dev/null || status=1
    # Packages the installation pulled in, newest dependents first (apt orders that).
    installed_packages >"$work/depois"
    mapfile -t pulled < <(comm -13 "$work/antes" "$work/depois")
    if [ ${#pulled[@]} -gt 0 ]; then
      echo "Removendo as dependências instaladas agora: ${pulled[*]}"
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq "${pulled[@]}" >/dev/null ||
        status=1
    fi
    installed_packages >"$work/depois"
    if ! diff -u "$work/antes" "$work/depois" >&2; then
      echo "ERRO: os pacotes da máquina não são os de antes da verificação" >&2
      status=1
    fi
    # Its files and its own folders are gone; the shared folders (/usr/bin…) stay.
    for file in "${files_of_package[@]}"; do
      if [ -e "$file" ] && { [ ! -d "$file" ] || [[ "$file" == */korva ]]; }; then
        echo "ERRO: ficou $file" >&2
        status=1
      fi
    done
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

case "$mode" in
  desempacotar)
    dpkg-deb -x "$package" "$work/raiz"
    bin="$work/raiz/usr/bin"
    ;;
  instalar)
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "./$package"
    bin=/usr/bin
    ;;
  verificar)
    if dpkg-query -W -f '${db:Status-Abbrev}' korva 2>/dev/null | grep -q '^.i'; then
      echo "O pacote korva já está instalado nesta máquina: a verificação o removeria." >&2
      trap - EXIT
      rm -rf "$work"
      exit 1
    fi
    installed_packages >"$work/antes"
    # dpkg -i stops at a missing dependency; apt then installs it and finishes the job.
    if ! $SUDO dpkg -i "$package"; then
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -f -y -qq --no-install-recommends
    fi
    dpkg-query -W -f '${db:Status-Abbrev}' korva | grep -q '^ii' ||
      { echo "ERRO: o pacote não ficou instalado" >&2; exit 1; }
    mapfile -t files_of_package < <(dpkg -L korva)
    module="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null ||
      gcc -print-multiarch)/korva/libkorva_parametros.so"
    [ -f "$module" ] || { echo "ERRO: o módulo não está em $module" >&2; exit 1; }
    # The translation of Qt's own texts (buttons, choosers) the module loads.
    [ -f /usr/share/qt6/translations/qtbase_pt_BR.qm ] ||
      { echo "ERRO: falta a tradução qtbase_pt_BR.qm do Qt" >&2; exit 1; }
    bin=/usr/bin
    ;;
esac

"$bin/korva-sql" --create-demo "$work/demo.db"
"$bin/korva-host" --capturas "$work/capturas" "$work/demo.db.settings" | tail -n 1

# Fails unless two folders hold the same pictures, byte for byte.
same_pictures() {
  diff <(cd "$1" && ls) <(cd "$2" && ls) >&2 ||
    { echo "ERRO: $3: capturas com nomes diferentes" >&2; return 1; }
  local different=0 picture
  for picture in "$1"/*.png; do
    if ! cmp -s "$picture" "$2/$(basename "$picture")"; then
      echo "$3: diferente $(basename "$picture")" >&2
      different=$((different + 1))
    fi
  done
  [ "$different" -eq 0 ] || { echo "ERRO: $3: $different capturas diferentes" >&2; return 1; }
  echo "$3: $(ls "$1" | wc -l) capturas iguais"
}

if [ "$mode" = verificar ]; then
  # The same database pictured by the build tree's programs: the package must draw the same.
  build/bin/korva-host --capturas "$work/capturas-build" "$work/demo.db.settings" | tail -n 1
  same_pictures "$work/capturas-build" "$work/capturas" "pacote instalado x árvore de build"

  # With a test cluster (scripts/pg-cluster.sh), the installed programs on PostgreSQL too.
  if [ -n "${KORVA_PG_TESTE:-}" ]; then
    value() { sed -n "s/^$1=//p" "$KORVA_PG_TESTE"; }
    server="$(value 'SERVER NAME')"
    hostport="${server#postgresql://}"
    hostport="${hostport%%/*}"
    admin="$(value 'USER NAME')"
    export PGPASSWORD="$(value PASSWORD)"
    pg_database="korva_pacote_$$"
    psql -h "${hostport%:*}" -p "${hostport##*:}" -U "$admin" -d postgres -qAt \
      -c "CREATE DATABASE $pg_database" >/dev/null
    KORVA_PASSWORD="$PGPASSWORD" "$bin/korva-sql" --create-demo \
      "postgresql://$hostport/$pg_database" "$work/pg" --user "$admin" | sed -n 1p
    "$bin/korva-host" --capturas "$work/capturas-pg" "$work/pg.settings" | tail -n 1
    same_pictures "$work/capturas" "$work/capturas-pg" "pacote instalado: embutido x PostgreSQL"
  fi
fi
