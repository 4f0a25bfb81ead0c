#!/usr/bin/env bash
# throwaway-system.sh LAYERS COMMAND [ARGS...]: runs COMMAND as root in a
# mount and PID namespace of its own, where /usr, /etc, /var and /opt are
# overlays over the machine's folders. What the command writes there (a
# package installed and purged, the package manager's database, locks and
# logs) lands in a tmpfs mounted at the folder LAYERS and is gone with the
# namespace; the machine's own files are only read. Folders mounted below
# those four are not seen inside. Every process the command leaves behind
# ends with it, as the namespace's first process exits. Ends with the
# command's status, or with status 77 and a SKIP line when such a namespace
# cannot be had (not root, namespaces or overlays not permitted).
set -euo pipefail
skip() { echo "SKIP: $*"; exit 77; }
layers=$1
shift

# The mounts happen only in this script's second run, as the first process
# (PID 1) of the new namespaces, never in the machine's own.
if [ "$$" -ne 1 ] || [ "${THROWAWAY_SYSTEM_INSIDE:-}" != 1 ]; then
  [ "$(id -u)" -eq 0 ] || skip "a throwaway system needs root"
  # The package manager fetches as a user of its own (_apt, group nogroup):
  # root here must be able to take other users' ids.
  probe=$(setpriv --reuid=65534 --regid=65534 --clear-groups true 2>&1) \
    || skip "root here cannot take another user's ids (a user namespace?): $probe"
  mkdir -p "$layers"
  probe=$(unshare --mount --propagation private --pid --fork --mount-proc true 2>&1) \
    || skip "no mount and PID namespace of our own: $probe"
  # --kill-child: the namespace ends with this process when it is killed,
  # by a test's timeout for instance.
  THROWAWAY_SYSTEM_INSIDE=1 exec unshare --mount --propagation private --pid --fork --mount-proc --kill-child \
    bash "$0" "$layers" "$@"
fi
unset THROWAWAY_SYSTEM_INSIDE

start=$PWD
error=$(mount -t tmpfs -o mode=700 throwaway "$layers" 2>&1) || skip "no tmpfs for the overlays: $error"
# The overlays name their layers relative to the tmpfs, which stays the
# working folder: a LAYERS below one of the folders is hidden from paths
# once that folder's overlay is mounted.
cd "$layers"
for folder in usr etc var opt; do
  [ -d "/$folder" ] && [ ! -L "/$folder" ] || continue
  # In a user namespace that does not map the owner of the machine's files,
  # root here could not write to them even through an overlay.
  [ "$(stat -c %u "/$folder")" -eq 0 ] || skip "/$folder does not belong to root here (a user namespace?)"
  mkdir "$folder" "$folder/upper" "$folder/work"
  # An overlay's top folder has the owner and mode of its upper layer.
  chown --reference="/$folder" "$folder/upper"
  chmod --reference="/$folder" "$folder/upper"
  error=$(mount -t overlay throwaway -o "lowerdir=/$folder,upperdir=$folder/upper,workdir=$folder/work" "/$folder" 2>&1) \
    || skip "no overlay over /$folder: $error"
done
cd "$start"
"$@"
