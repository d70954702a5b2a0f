#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz build (scripts/test builds them in build-fuzz/).
#
#   fuzz/run.sh smoke                   every target over its committed seeds, then a fixed
#                                       number of mutated inputs from a fixed seed (CI)
#   fuzz/run.sh long SECONDS [NAME...]  each named target (default: all), one after another,
#                                       for SECONDS at the lowest priority, going on past
#                                       findings; the corpus it grows is kept between runs
#
# NAME is a target without its fuzz_ prefix: conditions soft_tissue_table air_energy_transfer
# filter_attenuation spectrum_file result_file. ORVELL_FUZZ_BUILD names another build
# directory. Under <build>/fuzz-findings/NAME/ each finding is a file holding the input; run
# the target on it (build-fuzz/bin/fuzz_NAME FILE) to see the report again.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORVELL_FUZZ_BUILD:-$repo_root/build-fuzz}
all_targets=(conditions soft_tissue_table air_energy_transfer filter_attenuation spectrum_file
             result_file)

# Mutated inputs per target in a smoke run, a few seconds each under the sanitizers (the
# result reader allocates its 20 MB grid for every input, twice for most).
declare -A smoke_runs=([conditions]=20000 [soft_tissue_table]=20000 [air_energy_transfer]=20000
                       [filter_attenuation]=20000 [spectrum_file]=6000 [result_file]=1500)
# Seconds one input may take before it counts as a hang.
hang_seconds=10

usage() {
    sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

target_binary() {
    local binary="$build_dir/bin/fuzz_$1"
    if [[ ! -x "$binary" ]]; then
        echo "fuzz/run.sh: $binary is missing: build the fuzz targets first (scripts/test)" >&2
        exit 2
    fi
    echo "$binary"
}

# The complete result file the result reader needs for its success path, made afresh.
full_result_seed() {
    local seed="$build_dir/fuzz-seeds/complete-result.orv2"
    mkdir -p "$(dirname "$seed")"
    [[ -s "$seed" ]] || "$repo_root/fuzz/make-result-seed.sh" "$seed"
    echo "$seed"
}

smoke() {
    local passed=0 failed=0 name
    for name in "${all_targets[@]}"; do
        local binary scratch findings log start
        binary=$(target_binary "$name")
        scratch="$build_dir/fuzz-smoke/$name"
        findings="$build_dir/fuzz-findings/$name"
        log="$build_dir/fuzz-smoke/$name.log"
        rm -rf "$scratch"
        mkdir -p "$scratch" "$findings"
        start=$SECONDS
        # New inputs go to the scratch directory (the first one), never into the committed seeds.
        local options=(-runs="${smoke_runs[$name]}" -seed=1 -timeout="$hang_seconds"
                       -artifact_prefix="$findings/" -print_final_stats=1)
        local ok=1
        if [[ "$name" == result_file ]]; then
            "$binary" -timeout="$hang_seconds" -artifact_prefix="$findings/" \
                "$(full_result_seed)" > "$log" 2>&1 || ok=0
        fi
        if ((ok)); then
            "$binary" "${options[@]}" "$scratch" "$repo_root/fuzz/corpus/$name" >> "$log" 2>&1 || ok=0
        fi
        if ((ok)); then
            echo "fuzz_$name: seeds and ${smoke_runs[$name]} mutated inputs, no finding ($((SECONDS - start)) s)"
            passed=$((passed + 1))
        else
            echo "fuzz_$name: FINDING (input saved in $findings/); the end of its log:"
            tail -n 40 "$log"
            failed=$((failed + 1))
        fi
    done
    echo "fuzz: $passed passed, $failed failed"
    ((failed == 0))
}

long() {
    local seconds=$1
    shift
    local names=("$@")
    ((${#names[@]})) || names=("${all_targets[@]}")
    local name
    for name in "${names[@]}"; do
        local binary corpus findings log
        binary=$(target_binary "$name")
        corpus="$build_dir/fuzz-corpus/$name"
        findings="$build_dir/fuzz-findings/$name"
        log="$build_dir/fuzz-logs/$name.log"
        mkdir -p "$corpus" "$findings" "$(dirname "$log")"
        local options=(-max_total_time="$seconds" -timeout="$hang_seconds"
                       -artifact_prefix="$findings/" -print_final_stats=1
                       -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
        if [[ "$name" == result_file ]]; then
            # Room for tokens and titles longer than the reader's 256 KiB buffer.
            options+=(-max_len=1048576)
            "$binary" -timeout="$hang_seconds" -artifact_prefix="$findings/" \
                "$(full_result_seed)" > "$log" 2>&1 || true
        else
            : > "$log"
        fi
        echo "fuzz_$name: $seconds s, log in $log"
        nice -n 19 "$binary" "${options[@]}" "$corpus" "$repo_root/fuzz/corpus/$name" \
            >> "$log" 2>&1 || true
        grep -E '^#[0-9]+: cov' "$log" | tail -n 1 || true
        local found
        found=$(find "$findings" -type f | wc -l)
        echo "fuzz_$name: $found finding(s) in $findings"
    done
}

case "${1:-}" in
smoke) smoke ;;
long)
    [[ "${2:-}" =~ ^[0-9]+$ ]] || usage
    long "${@:2}"
    ;;
*) usage ;;
esac
