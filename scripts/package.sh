#!/usr/bin/env bash
# Builds the Debian package (build/korva_VERSION_ARCH.deb) and tries it:
#   bash scripts/package.sh              unpacks it into a temporary folder and runs it there
#   bash scripts/package.sh --instalar   installs it on this machine (apt resolves its
#                                        dependencies; root or sudo) and runs the installed
#                                        programs: meant for a clean machine or container
# Running it means: korva-sql --create-demo, then korva-host --capturas on that database.
set -euo pipefail
cd "$(dirname "$0")/.."
install=no
[ "${1:-}" = "--instalar" ] && install=yes

bash scripts/build.sh
(cd build && cpack -G DEB >/dev/null)
package="$(ls -t build/korva_*.deb | head -n 1)"
echo "Pacote: $package"
dpkg-deb --field "$package" Depends

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "$install" = yes ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "./$package"
  bin=/usr/bin
else
  dpkg-deb -x "$package" "$work/raiz"
  bin="$work/raiz/usr/bin"
fi

export KORVA_INSTALL_SETTINGS="$work/instalacao.conf"
export QT_QPA_PLATFORM=offscreen
"$bin/korva-sql" --create-demo "$work/demo.db"
"$bin/korva-host" --capturas "$work/capturas" "$work/demo.db.settings" | tail -n 1
