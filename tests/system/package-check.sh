#!/usr/bin/env bash
# Builds the Debian package with package.sh, checks it with lintian, then
# installs, starts and purges it in a throwaway system (package-install.sh
# in throwaway-system.sh) with a private X server, so that a game installed
# on the machine stays as it was and two runs at once do not meet. Needs
# root or sudo without a password, and a mount namespace with overlays
# (skipped otherwise, with status 77).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# The package's build folder (kept from run to run, so that ccache finds
# what an earlier run compiled).
package_build=$1
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: neither root nor sudo without a password"; exit 77; }
  as_root=(sudo -n)
fi
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  # The game ran as root and its files are root's.
  "${as_root[@]}" rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
in_throwaway_system() { "${as_root[@]}" env DISPLAY="${DISPLAY:-}" bash "$here/throwaway-system.sh" "$work/layers" "$@"; }

# Where no throwaway system can be had, the test skips before it builds.
in_throwaway_system true || exit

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

. "$root/tools/private-xvfb.sh"
start_private_xvfb 1024x768x24 "$work/xvfb.log" || fail "no X server of our own"
in_throwaway_system bash "$here/package-install.sh" "$deb" "$work"
echo "package: all checks passed ($(basename "$deb"))"
