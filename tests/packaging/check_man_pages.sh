#!/usr/bin/env bash
# The man pages render without a warning, and each names every switch and command the
# programs' own --help lists, so a new command cannot go undocumented.
# Usage: check_man_pages.sh MAN_FOLDER VELMO VELMO_TOOL
set -euo pipefail
folder=$1 velmo=$2 tool=$3
export LC_ALL=C.UTF-8 MANWIDTH=80
failed=0

for page in "$folder"/velmo.1.gz "$folder"/velmo-tool.1.gz; do
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null) || { echo "FAIL: man -l $page"; failed=1; }
  if [ -n "$warnings" ]; then
    printf 'FAIL: %s renders with warnings:\n%s\n' "$page" "$warnings"
    failed=1
  fi
done

# The words --help lists: switches of velmo, "  name ..." command lines of velmo-tool.
# man's output is plain text here (no terminal), so a grep finds them. The words hold
# only letters, digits, "-" and "/", nothing a regular expression reads specially.
check_covers() {
  local page=$1 rendered
  shift
  rendered=$(man -l "$page" 2>/dev/null)
  for word in "$@"; do
    # A tag of OPTIONS or COMMANDS: the word starts an entry at the tag indentation.
    if ! grep -qE -- "^ {7}$word" <<<"$rendered"; then
      echo "FAIL: $(basename "$page") does not mention $word"
      failed=1
    fi
  done
}
mapfile -t switches < <("$velmo" --help | grep -oE '(^| )(--[a-z-]+|/[0-9A-Z]+)' | tr -d ' ' | sort -u)
mapfile -t commands < <("$tool" --help | grep -oE '^  [a-z-]+' | tr -d ' ' | sort -u)
[ ${#switches[@]} -ge 4 ] || { echo "FAIL: too few switches in velmo --help"; failed=1; }
[ ${#commands[@]} -ge 15 ] || { echo "FAIL: too few commands in velmo-tool --help"; failed=1; }
check_covers "$folder/velmo.1.gz" "${switches[@]}"
check_covers "$folder/velmo-tool.1.gz" "${commands[@]}"
exit $failed
