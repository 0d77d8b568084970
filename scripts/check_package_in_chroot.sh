#!/usr/bin/env bash
# Installs the .deb into a fresh Debian 12 root made by debootstrap and checks it there:
# apt-get resolves its dependencies, `velmo --version` and `velmo-tool range` work, and
# the program starts under Xvfb; the screenshot is copied out for a look.
# Run as root on a Debian machine; not part of CI (it downloads a whole system).
# Usage: scripts/check_package_in_chroot.sh [DEB] [ROOT]
#   DEB   default: the velmo_*.deb in build/ (made with `cpack` there when missing)
#   ROOT  default: a new folder under /var/tmp; an existing ROOT is reused as it is
# MIRROR=URL chooses the Debian mirror (debootstrap's default otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-}
if [ -z "$deb" ]; then
  (cd build && cpack >/dev/null)
  deb=$(ls build/velmo_*.deb | tail -1)
fi
deb=$(realpath "$deb")
root=${2:-$(mktemp -d /var/tmp/velmo-bookworm.XXXXXX)}
out=${OUT:-/tmp/velmo-chroot-check}
mkdir -p "$out"

if [ ! -x "$root/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -q debootstrap
  debootstrap --variant=minbase bookworm "$root" ${MIRROR:+"$MIRROR"}
fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
  mkdir -p "$root/$fs"
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

in_root apt-get update -q
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./tmp/$(basename "$deb")"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q xvfb xauth imagemagick faketime man-db

in_root velmo --version | tee "$out/version.txt"
in_root velmo-tool range 2026-01-01 2026-01-03 | tee "$out/range.csv"
grep -q '^2026-01-01,.*元日' "$out/range.csv" || { echo "FAIL: 2026-01-01 is not 元日"; exit 1; }
in_root ls -l /usr/bin/velmo /usr/share/applications/velmo.desktop \
  /usr/share/icons/hicolor/scalable/apps/velmo.svg
in_root env MANWIDTH=80 man velmo-tool | head -5

# The window on a virtual screen, its clock in a January (元日, 成人の日) so holidays are
# in view whatever today is.
in_root bash -c '
  Xvfb :77 -screen 0 1280x1024x24 >/tmp/xvfb.log 2>&1 &
  xvfb=$!
  sleep 2
  # libfaketime preloaded directly (not through faketime), so $! is the program itself.
  DISPLAY=:77 LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    FAKETIME="@2026-01-15 10:00:00" velmo --start-folder /root/velmo-check/ >/tmp/velmo.log 2>&1 &
  velmo=$!
  sleep 8
  DISPLAY=:77 import -window root /tmp/velmo-screen.png
  kill $velmo && wait $velmo || true
  kill $xvfb && wait $xvfb || true
  cat /tmp/velmo.log'
cp "$root/tmp/velmo-screen.png" "$out/screen.png"
echo "OK: installed and ran in $root; screenshot $out/screen.png"
