#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, starts the installed
# program (--version, then under Xvfb against the simulator with a fresh
# home folder, where it must keep its settings), and removes the package.
# Needs root (or sudo). The package is left in build-package/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

"$root/scripts/install-deps.sh"
appstreamcli validate --no-net "$root/packaging/org.tavrin.Tavrin.metainfo.xml"
desktop-file-validate "$root/packaging/org.tavrin.Tavrin.desktop"
source "$root/scripts/compiler-cache.sh"
# Only what the package holds is built; the tests are not.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DTAVRIN_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  "${launcher[@]}"
targets=(tavrin tavrin-setport vksim stage_data)
grep -q '^tavrin-sheet:' <(ninja -C "$build" -t targets all 2>/dev/null) && targets+=(tavrin-sheet)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
rm -f "$build"/tavrin_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/tavrin_*.deb)"
echo "=== package $deb"
dpkg-deb --field "$deb" Depends Recommends

"${sudo_cmd[@]}" apt-get install -y -q "$deb"
remove() { "${sudo_cmd[@]}" apt-get purge -y -q tavrin >/dev/null || true; }
trap remove EXIT

version="$(/usr/bin/tavrin --version)"
echo "$version"
[[ "$version" == "Tavrin "* ]] || { echo "tavrin --version said: $version" >&2; exit 1; }
for f in /usr/share/applications/org.tavrin.Tavrin.desktop \
         /usr/share/metainfo/org.tavrin.Tavrin.metainfo.xml \
         /usr/share/mime/packages/org.tavrin.Tavrin.xml \
         /usr/share/icons/hicolor/scalable/apps/org.tavrin.Tavrin.svg \
         /usr/share/tavrin/Template/Output.xls /usr/share/doc/tavrin/UserManual.html \
         /etc/tavrin/install.ini; do
  [ -f "$f" ] || { echo "missing from the package: $f" >&2; exit 1; }
done

# A user of the installed program, against the simulator.
home="$(mktemp -d)"
work="$(mktemp -d)"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
"$build/vksim" --model VK300 --records 5 --log "$work/frames.log" >"$work/port" &
sim=$!
trap 'kill $sim 2>/dev/null || true; remove' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port="$(head -1 "$work/port")"
/usr/libexec/tavrin/tavrin-setport "$port"
xvfb-run -a -s "-screen 0 1280x800x24" timeout 8 /usr/bin/tavrin >"$work/out" 2>&1 || true
settings="$XDG_DATA_HOME/Tavrin/data.mdb"
[ -f "$settings" ] || { echo "the installed program kept no settings in $settings" >&2; exit 1; }
[ ! -e /usr/bin/data ] || { echo "the installed program wrote beside itself" >&2; exit 1; }
# The program found its instrument: the handshake went out and was answered.
grep -q ' RX 55 AA C0' "$work/frames.log" ||
  { echo "no handshake reached the simulator:" >&2; cat "$work/out" >&2; exit 1; }
echo "=== the installed program ran against the simulator; settings in $settings"
