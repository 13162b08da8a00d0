#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from there, as a packaged machine
# would: the files land in Debian's folders, the installed korva-sql creates a demo database
# and the installed korva-host finds the installed module and pictures its screens.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"

cmake --install "$build" --prefix "$prefix" >/dev/null

arch="$(gcc -print-multiarch 2>/dev/null || true)"
expected=(
  bin/korva-host
  bin/korva-sql
  "lib/${arch:+$arch/}korva/libkorva_parametros.so"
  share/doc/korva/README.md
  share/doc/korva/copyright
)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "falta $file na instalação" >&2; exit 1; }
done
# Nothing for others to link: no headers, no static libraries, no soname links.
unexpected="$(find "$prefix" -name '*.a' -o -name '*.h' -o -name '*.so.*')"
[ -z "$unexpected" ] || { echo "arquivos a mais na instalação: $unexpected" >&2; exit 1; }

export KORVA_INSTALL_SETTINGS="$work/instalacao.conf"
export QT_QPA_PLATFORM=offscreen
"$prefix/bin/korva-sql" --create-demo "$work/demo.db" >/dev/null
# The build tree's module is not beside the installed host: it must load the installed one.
"$prefix/bin/korva-host" --capturas "$work/capturas" "$work/demo.db.settings" >"$work/saida" 2>&1 ||
  { cat "$work/saida" >&2; exit 1; }
count="$(find "$work/capturas" -name '*.png' | wc -l)"
[ "$count" -gt 0 ] || { echo "nenhuma captura gravada" >&2; exit 1; }
echo "instalação em $prefix: $count capturas"
