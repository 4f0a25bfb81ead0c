#!/usr/bin/env bash
# Builds the Debian package with package.sh, checks it with lintian,
# installs it with apt-get, starts the installed game from its menu entry on
# a private X server in a temporary HOME with PATH not holding the program,
# sees its files land in the player's data folder, then purges the package
# and checks that nothing it installed is left. Needs root or sudo without
# a password (skipped otherwise, with status 77).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# The package's build folder (kept from run to run, so that ccache finds
# what an earlier run compiled).
package_build=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: neither root nor sudo without a password"; exit 77; }
  sudo_cmd=(sudo -n)
fi
# Waits for another package manager run instead of failing on its lock.
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }
installed() { dpkg-query -W -f='${db:Status-Status}' dlazko 2>/dev/null | grep -qv '^not-installed$'; }
purge_package() { ! installed || apt_get purge dlazko >"$work/purge.log" 2>&1; }
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  purge_package || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$root/package.sh" "$package_build" 2>"$work/package.log" | tail -n1) || fail "package.sh failed: $(tail -n 30 "$work/package.log")"
case "$(basename "$deb")" in
  dlazko_[0-9]*_"$(dpkg --print-architecture)".deb) ;;
  *) fail "not the package's name: $deb" ;;
esac
# lintian prints its errors as "E:" lines and ends with status 2 on them.
lintian "$deb" >"$work/lintian.log" 2>&1 || true
! grep '^E:' "$work/lintian.log" || fail "lintian reports errors"
dpkg-deb --field "$deb" Depends >"$work/depends"
grep -q 'libqt6widgets6' "$work/depends" || fail "no dependencies computed from the libraries: $(cat "$work/depends")"
dpkg-deb --contents "$deb" >"$work/contents"
grep -q '^-rwxr-xr-x root/root .* \./usr/games/dlazko$' "$work/contents" || fail "the program is not in /usr/games"
dpkg-deb -x "$deb" "$work/unpacked"
file "$work/unpacked/usr/games/dlazko" "$work/unpacked"/usr/lib/*/dlazko/libdlazko_sound.so | grep -v ', stripped$' \
  && fail "binaries not stripped"

# An earlier install of the game gives way to the package under test.
purge_package || fail "the installed game could not be purged first: $(cat "$work/purge.log")"
apt_get install "$deb" >"$work/install.log" 2>&1 || fail "apt-get install failed: $(cat "$work/install.log")"
mapfile -t listed < <(dpkg -L dlazko)
[ "${#listed[@]}" -gt 0 ] || fail "dpkg lists nothing of the package"

entry=/usr/share/applications/dlazko.desktop
grep -qx 'Exec=/usr/games/dlazko --data-folder' "$entry" || fail "the entry's command: $(grep ^Exec= "$entry")"
home=$work/home
mkdir "$home"
data=$home/.local/share/dlazko
. "$root/tools/wait-for.sh"
. "$root/tools/private-xvfb.sh"
start_private_xvfb 1024x768x24 "$work/xvfb.log" || fail "no X server of our own"
. "$root/tests/system/menu-start.sh"
start_from_menu "$entry" "$home" "$work/launch.log"
[ "$(readlink "/proc/$app_pid/exe")" = /usr/games/dlazko ] || fail "not the installed game that runs"
play_until_konec "$data"
for sound in posun.wav Finish.wav; do
  cmp -s "$data/$sound" "/usr/share/dlazko/sounds/$sound" || fail "$sound not copied into the data folder"
done
[ -s "$data/Dlazko.ini" ] || fail "Konec wrote no settings into the data folder"

purge_package || fail "apt-get purge failed: $(cat "$work/purge.log")"
installed && fail "the package is still installed"
# What is left of the listed paths is only folders that other packages own.
for path in "${listed[@]}"; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
  fail "left after the purge: $path"
done
# The player's own files stay with the player.
[ -s "$data/Dlazko.ini" ] || fail "the purge took the player's files"
echo "package: all checks passed ($(basename "$deb"))"
