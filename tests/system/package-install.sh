#!/usr/bin/env bash
# package-install.sh DEB WORK-FOLDER: run by package-check.sh as root in a
# throwaway system (throwaway-system.sh), with DISPLAY naming a private X
# server. Installs the package with apt-get, starts the installed game from
# its menu entry in a temporary HOME with PATH not holding the program, sees
# its files land in the player's data folder, then purges the package and
# checks that nothing it installed is left. The game and whatever it
# started end with the throwaway system.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deb=$1
work=$2
app_pid=""
# The package manager's lock is the throwaway system's own: no other run
# holds it.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@"; }
installed() { dpkg-query -W -f='${db:Status-Status}' dlazko 2>/dev/null | grep -qv '^not-installed$'; }
purge_package() { ! installed || apt_get purge dlazko >"$work/purge.log" 2>&1; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package manager may only touch the throwaway system: every folder it
# writes must be one of its overlays, never the machine's own.
for folder in /usr /etc /var; do
  [ "$(findmnt -n -o FSTYPE --target "$folder")" = overlay ] \
    || fail "$folder is not a throwaway overlay: run this only through throwaway-system.sh"
done

# A game installed on the machine gives way to the package under test, in
# the throwaway system only.
purge_package || fail "the installed game could not be purged first: $(cat "$work/purge.log")"
apt_get install "$deb" >"$work/install.log" 2>&1 || fail "apt-get install failed: $(cat "$work/install.log")"
mapfile -t listed < <(dpkg -L dlazko)
[ "${#listed[@]}" -gt 0 ] || fail "dpkg lists nothing of the package"

entry=/usr/share/applications/dlazko.desktop
grep -qx 'Exec=/usr/games/dlazko --data-folder' "$entry" || fail "the entry's command: $(grep ^Exec= "$entry")"
home=$work/home
mkdir "$home"
data=$home/.local/share/dlazko
# The X server is package-check.sh's; its helpers find the game's window.
. "$root/tools/private-xvfb.sh"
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
