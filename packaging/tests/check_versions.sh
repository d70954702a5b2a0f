#!/usr/bin/env bash
# Each program prints the project's version with its standard input closed, and nothing else
# of it runs.
# usage: check_versions.sh BIN_DIR VERSION
set -uo pipefail
bin=$1
version=$2
failures=0
for program in orvcalc Orvell-22 spectrum-generator; do
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --version <&- 2>&1)
    status=$?
    if [[ $status -eq 0 && "$printed" == "$program"*" $version" ]]; then
        echo "ok: $printed"
    else
        echo "not ok: $program --version printed \"$printed\" (status $status)"
        failures=$((failures + 1))
    fi
done
((failures == 0))
