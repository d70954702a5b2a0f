# Shared by scripts/run and scripts/test: package installation and the build.
# Sourced, not run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$repo_root/build"
sanitize_dir="$repo_root/build-sanitize"
fuzz_dir="$repo_root/build-fuzz"

# Installs whatever packages of scripts/debian-packages.txt are missing.
# Idempotent: with everything present it runs no apt-get at all.
install_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$repo_root/scripts/debian-packages.txt"
    ((${#missing[@]} == 0)) && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    ((EUID != 0)) && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Generates the comma-decimal locale the front end's number tests run under, only when it is
# missing. Idempotent: with the locale present it changes nothing.
ensure_test_locale() {
    local name=de_DE.UTF-8
    locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
    local sudo=()
    ((EUID != 0)) && sudo=(sudo)
    echo "Generating the locale $name for the number tests"
    if ! grep -qx "$name UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen
}

# Configures (once) and builds the Release tree in build/.
build_project() {
    if [[ ! -f "$build_dir/build.ninja" ]]; then
        cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
    cmake --build "$build_dir" --parallel "$(nproc)"
}

# The checking builds use clang: its UndefinedBehaviorSanitizer also catches float-to-integer
# conversions out of range, and it alone builds the fuzz targets. -O1 keeps the reports exact
# and the build quick; -g1 gives them file and line.
configure_checking_build() { # directory, options...
    local dir=$1
    shift
    # Configured every time (it takes a second), so a change of options reaches an existing tree.
    cmake -S "$repo_root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "$@" >/dev/null
}

# Configures and builds every program and test with ASan and UBSan in build-sanitize/.
# Without orvcalc-mpi: Open MPI leaves its own allocations at exit, which LeakSanitizer reports
# from libraries it cannot name, so they cannot be told from the engine's; the Release build
# tests the MPI program.
build_sanitized() {
    configure_checking_build "$sanitize_dir" -DORVELL_SANITIZE=ON -DCMAKE_DISABLE_FIND_PACKAGE_MPI=ON
    cmake --build "$sanitize_dir" --parallel "$(nproc)"
}

# Configures and builds the fuzz targets, and only what they need, in build-fuzz/.
build_fuzz_targets() {
    configure_checking_build "$fuzz_dir" -DORVELL_FUZZ=ON
    cmake --build "$fuzz_dir" --parallel "$(nproc)" --target fuzz_targets
}
