#!/usr/bin/env bash
# A run stopped halfway (Ctrl-C, kill, a closed console window) leaves no temporary file and no
# result behind, in the exact and the parallel mode.
# Usage: interrupted_run.sh BIN_DIR SOURCE_DIR
set -euo pipefail
bin_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

for mode in exact parallel; do
    for signal in TERM INT HUP; do
        directory="$work/$mode-$signal"
        mkdir -p "$directory"
        cp "$source_dir"/data/{ICRUSoft.dat,AirMUtr.dat,Mus.dat} "$directory/"
        sed '8s/.*/1.000E+10\r/' "$source_dir/data/joken.dat" > "$directory/joken.dat"
        options=()
        [[ $mode == parallel ]] && options=(--threads 1)
        (cd "$directory" && exec "$bin_dir/orvcalc" "${options[@]}" < /dev/null > console.txt 2>&1) &
        engine=$!
        # Wait until the run is under way: its temporary result exists.
        for _ in $(seq 100); do
            compgen -G "$directory/demo120.orv2.*" > /dev/null && break
            sleep 0.1
        done
        compgen -G "$directory/demo120.orv2.*" > /dev/null || fail "$mode: no temporary appeared"
        sleep 0.3
        kill -s "$signal" "$engine"
        wait "$engine" || true
        leftovers=$(cd "$directory" && ls | grep -v -E '^(ICRUSoft|AirMUtr|Mus|joken)\.dat$|^console\.txt$' || true)
        [[ -z "$leftovers" ]] || fail "$mode, SIG$signal left: $leftovers"
    done
done
echo "interrupted runs leave nothing behind"
