#!/usr/bin/env bash
# Runs lupdate over the sources into a copy of the committed translation file and checks that
# nothing changed: every text the windows and the core show has its finished English, and the
# file holds no text the sources no longer have.
#
# usage: check_translations.sh LUPDATE TS_FILE LUPDATE_ARGUMENTS...
set -euo pipefail
lupdate=$1
committed=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$committed" "$scratch/current.ts"
"$lupdate" "$@" -ts "$scratch/current.ts" >"$scratch/lupdate.log" 2>&1 || {
    cat "$scratch/lupdate.log"
    exit 1
}
status=0
if grep -q 'type="unfinished"' "$scratch/current.ts"; then
    echo "FAILED: texts without their English translation:"
    grep -B2 'type="unfinished"' "$scratch/current.ts" | grep '<source>' | sed 's/^ */  /'
    status=1
fi
if ! diff -u "$committed" "$scratch/current.ts" >"$scratch/diff.txt"; then
    echo "FAILED: $committed is not up to date with the sources (build orvell_update_translations):"
    head -60 "$scratch/diff.txt"
    status=1
fi
((status == 0)) && echo "every text has its English translation"
exit $status
