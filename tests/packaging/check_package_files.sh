#!/usr/bin/env bash
# Builds the .deb from the build folder and checks it: its files are exactly the
# promised list, its dependencies name the Qt libraries (from dpkg-shlibdeps) and the
# Japanese fonts, and the packaged velmo-tool runs.
# Usage: check_package_files.sh BUILD_FOLDER PROMISED_LIST
set -euo pipefail
build=$(realpath "$1") promised=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
}
debs=("$work"/velmo_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no velmo_*.deb"; exit 1; }
deb=${debs[0]}
failed=0

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/packaged"
grep -v '^#' "$promised" | sed '/^$/d' | sort >"$work/promised"
if ! diff -u "$work/promised" "$work/packaged"; then
  echo "FAIL: the package's files differ from $promised (- promised, + packaged)"
  failed=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libc6 fonts-ipafont-gothic qt6-translations-l10n libqt6svg6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || { echo "FAIL: Depends lacks $needed"; failed=1; }
done

dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/velmo-tool" --version)
[ "$version" = "velmo-tool $(dpkg-deb -f "$deb" Version)" ] || {
  echo "FAIL: packaged velmo-tool says '$version'"
  failed=1
}
exit $failed
