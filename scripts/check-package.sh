#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as an installed program:
#   - its contents list holds the programs, the shared files and the desktop files, and no tests;
#   - unpacked into a temporary root, quantora-calc there calculates examples/tour.qf exactly as
#     the build's own does;
#   - quantora there starts offscreen with its XDG folders in a temporary folder, SIGTERM closes
#     it, and its settings file was written to that folder and nothing beside the executable;
#   - the bash completion there completes the options of quantora-calc and file names;
#   - the desktop entry and the AppStream file pass their validators.
#
#   scripts/check-package.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

fail() {
  echo "check-package: $*" >&2
  exit 1
}

package=$(scripts/package.sh "$build")
echo "== package $package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- contents ----------------------------------------------------------------------------------
dpkg-deb -c "$package" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/bin/quantora /usr/bin/quantora-calc
  /usr/share/quantora/Quantora.chm /usr/share/quantora/Bitmaps/Base_111up.bmp
  /usr/share/quantora/Bitmaps/Base_111dn.bmp /usr/share/quantora/News/news.htm
  /usr/share/quantora/Setting/sample.file /usr/share/quantora/Setting/Quantora.set
  /usr/share/applications/quantora.desktop
  /usr/share/metainfo/io.github.quantora.Quantora.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/quantora.svg
  /usr/share/man/man1/quantora.1.gz
  /usr/share/bash-completion/completions/quantora-calc
  /usr/share/doc/quantora/LICENSE
)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/quantora.png")
done
for page in resources/man/*.1; do
  expected+=("/usr/share/man/man1/$(basename "$page").gz")
done
for path in "${expected[@]}"; do
  grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done
ls_bin=$(grep '^/usr/bin/.' "$work/contents" | sort | tr '\n' ' ')
[ "$ls_bin" = "/usr/bin/quantora /usr/bin/quantora-calc " ] || fail "unexpected programs: $ls_bin"
dpkg-deb -f "$package" Depends | grep -q libqt6widgets6 || fail "no library dependencies"
[ "$(dpkg-deb -f "$package" Section)" = math ] || fail "no section"

# ---- the installed command-line calculator -----------------------------------------------------
root=$work/root
dpkg -x "$package" "$root"
status=0
"$root/usr/bin/quantora-calc" examples/tour.qf >"$work/tour.installed" || status=$?
[ "$status" -le 1 ] || fail "the installed quantora-calc failed with status $status"
status=0
"$build/bin/quantora-calc" examples/tour.qf >"$work/tour.built" || status=$?
cmp -s "$work/tour.installed" "$work/tour.built" ||
  fail "the installed quantora-calc calculates examples/tour.qf differently"

# ---- the installed completion of quantora-calc: options from its --help, then file names ----
completed=$(PATH=$root/usr/bin:$PATH bash -c '
  source "$1/usr/share/bash-completion/completions/quantora-calc"
  complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
    _quantora_calc; echo "${COMPREPLY[*]}"; }
  complete_words quantora-calc --b
  complete_words quantora-calc --bits 5
  complete_words quantora-calc --i
  complete_words quantora-calc -q
  complete_words quantora-calc --lo
  complete_words quantora-calc -i examples/to' _ "$root")
[ "$completed" = $'--bits\n5 50 51 52 53\n--interactive\n-q\n--locations\nexamples/tour.qf' ] ||
  fail "the bash completion of quantora-calc completes: $completed"

# ---- the installed window ----------------------------------------------------------------------
home=$work/home
mkdir -p "$home"
find "$root/usr" -type f | sort >"$work/files.before"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/quantora" >"$work/window.log" 2>&1 &
window=$!
# the user store is made at start-up, before the window shows
for _ in $(seq 1 100); do
  [ -f "$home/data/quantora/user.file" ] && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
[ -f "$home/data/quantora/user.file" ] || fail "the installed quantora did not start: $(cat "$work/window.log")"
sleep 0.5
kill -TERM "$window"
status=0
for _ in $(seq 1 100); do
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$window" 2>/dev/null; then
  kill -KILL "$window"
  fail "SIGTERM did not close the installed quantora"
fi
wait "$window" || status=$?
[ "$status" -eq 0 ] || fail "the installed quantora ended with status $status"
settings=$home/config/quantora/Quantora.set
[ -f "$settings" ] || fail "no settings file was written to $settings"
grep -q '{SECT_MAIN}' "$settings" || fail "the settings file lacks its section"
grep -q '\[KEY_SYSBITS\]30' "$settings" || fail "the settings file lacks the options"
for folder in "$home/config/quantora" "$home/data/quantora"; do
  [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is not private"
done
find "$root/usr" -type f | sort >"$work/files.after"
cmp -s "$work/files.before" "$work/files.after" ||
  fail "the installed quantora wrote into its own folders: $(diff "$work/files.before" "$work/files.after")"

# ---- desktop files -----------------------------------------------------------------------------
desktop-file-validate "$root/usr/share/applications/quantora.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quantora.Quantora.metainfo.xml"
echo "== the package installs, runs and validates"
