#!/usr/bin/env bash
# The parallel mode's files through the real programs: the same seed gives byte-identical
# result and uncertainty files on 1, 2 and 3 threads and, with orvcalc-mpi, on 2 processes
# under mpirun; bad options end with a message, status 1 and nothing written.
# Usage: parallel_files.sh BIN_DIR SOURCE_DIR
set -euo pipefail
bin_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

run_in() { # directory, command...
    local directory=$1
    shift
    mkdir -p "$directory"
    cp "$source_dir"/data/{ICRUSoft.dat,AirMUtr.dat,Mus.dat} "$directory/"
    sed '8s/.*/2.000E+05\r/' "$source_dir/data/joken.dat" > "$directory/joken.dat"
    (cd "$directory" && "$@" < /dev/null > console.txt 2>&1) || fail "$* in $directory: $(cat "$directory/console.txt")"
}

options=(--seed 5 --batches 6 --model specified --scoring collision)
run_in "$work/one" "$bin_dir/orvcalc" --threads 1 "${options[@]}"
[[ -s "$work/one/demo120.orv2" && -s "$work/one/demo120.orv2.sigma" ]] || fail "no result and sidecar"
grep -q "^result crc32: " "$work/one/demo120.orv2.sigma" || fail "the sidecar names no result checksum"
for threads in 2 3; do
    run_in "$work/t$threads" "$bin_dir/orvcalc" --threads "$threads" "${options[@]}"
    cmp "$work/one/demo120.orv2" "$work/t$threads/demo120.orv2" || fail "result differs on $threads threads"
    cmp "$work/one/demo120.orv2.sigma" "$work/t$threads/demo120.orv2.sigma" || fail "sidecar differs on $threads threads"
done
if [[ -x "$bin_dir/orvcalc-mpi" ]]; then
    command -v mpirun > /dev/null || fail "mpirun is not installed (package openmpi-bin)"
    run_in "$work/mpi" mpirun --allow-run-as-root --oversubscribe -n 2 "$bin_dir/orvcalc-mpi" --threads 1 "${options[@]}"
    cmp "$work/one/demo120.orv2" "$work/mpi/demo120.orv2" || fail "result differs on 2 processes"
    cmp "$work/one/demo120.orv2.sigma" "$work/mpi/demo120.orv2.sigma" || fail "sidecar differs on 2 processes"
    echo "2 MPI processes: identical"
fi

for bad in "--threads -1" "--threads x" "--unknown" "--threads"; do
    directory="$work/bad"
    rm -rf "$directory"
    mkdir -p "$directory"
    cp "$source_dir"/data/{ICRUSoft.dat,AirMUtr.dat,Mus.dat,joken.dat} "$directory/"
    status=0
    # shellcheck disable=SC2086 # the option and its value are separate words
    (cd "$directory" && "$bin_dir/orvcalc" $bad < /dev/null > out.txt 2> err.txt) || status=$?
    [[ $status -eq 1 ]] || fail "orvcalc $bad ended with status $status"
    grep -q "^orvcalc: " "$directory/err.txt" || fail "orvcalc $bad gave no message"
    [[ $(ls "$directory" | wc -l) -eq 6 ]] || fail "orvcalc $bad wrote files: $(ls "$directory")"
done
echo "identical on 1, 2 and 3 threads; bad options refused"
