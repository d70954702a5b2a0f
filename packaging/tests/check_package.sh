#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack, its contents listed and checked,
# lintian without errors, unpacked into a scratch root, the unpacked engine run on the bundled
# demo conditions in an empty directory (its physics data found in the installed copy), and
# the unpacked front end's render mode on the result, in Japanese and in English.
#
# usage: check_package.sh BUILD_DIR SCRATCH_DIR VERSION
set -uo pipefail
build=$1
scratch=$2
version=$3
fail() {
    echo "FAILED: $*"
    exit 1
}
rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"
    fail "cpack could not build the package"
}
package="$scratch/out/orvell_${version}_amd64.deb"
[[ -f "$package" ]] || fail "no $package"
echo "package: $package ($(stat -c %s "$package") bytes)"
dpkg-deb -I "$package" | sed -n '/Package:/,$p'

failures=0
check() {
    if eval "$2"; then
        echo "ok: $1"
    else
        echo "not ok: $1"
        failures=$((failures + 1))
    fi
}
dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/contents.txt"
for path in /usr/bin/orvcalc /usr/bin/Orvell-22 /usr/bin/spectrum-generator \
    /usr/share/orvell/ICRUSoft.dat /usr/share/orvell/AirMUtr.dat /usr/share/orvell/Mus.dat \
    /usr/share/orvell/joken.dat /usr/share/orvell/tasmip-coefficients.csv \
    /usr/share/orvell/spectra/tasmip-120kV-body.csv \
    /usr/share/orvell/translations/orvell_en.qm /usr/share/orvell/README.md \
    /usr/share/applications/org.orvell.Orvell22.desktop /usr/share/metainfo/org.orvell.Orvell22.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.orvell.Orvell22.svg /usr/share/man/man1/orvcalc.1.gz \
    /usr/share/man/man1/Orvell-22.1.gz /usr/share/man/man1/spectrum-generator.1.gz \
    /usr/share/doc/orvell/copyright /usr/share/doc/orvell/changelog.gz; do
    check "the package holds $path" "grep -qx '$path' '$scratch/contents.txt'"
done
check "no test program or benchmark in the package" "! grep -q 'test\|benchmark' '$scratch/contents.txt'"
depends=$(dpkg-deb -f "$package" Depends)
check "Depends from dpkg-shlibdeps names Qt and the C++ library ($depends)" \
    "[[ '$depends' == *libqt6widgets6* && '$depends' == *libstdc++6* ]]"
check "Recommends a terminal emulator" "dpkg-deb -f '$package' Recommends | grep -q 'x-terminal-emulator'"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$package" >"$scratch/lintian.log" 2>&1
    status=$?
    sed 's/^/  lintian: /' "$scratch/lintian.log"
    check "lintian reports no error" "[[ $status -eq 0 ]]"
else
    check "lintian is installed" "false"
fi

root="$scratch/root"
dpkg -x "$package" "$root" || fail "dpkg -x could not unpack the package"
work="$scratch/empty"
mkdir -p "$work"
cd "$work" || fail "no $work"
# The bundled demo conditions with a small history count.
sed '8s/.*/1.000E+05\r/' "$root/usr/share/orvell/joken.dat" >joken.dat
result=$(sed -n '2p' joken.dat | tr -d '\r' | sed 's/ *$//')
"$root/usr/bin/orvcalc" </dev/null >transcript.txt 2>&1
status=$?
check "the unpacked orvcalc ran in an empty directory (status $status)" "[[ $status -eq 0 ]]"
check "it said once where the physics data came from" \
    "[[ \$(grep -c 'not in the working directory, read from $root/usr/share/orvell' transcript.txt) -eq 1 ]]"
check "its transcript ends as always" "[[ \$(tail -n 1 transcript.txt) == 'Stop - Program terminated.' ]]"
check "it wrote the whole result $result" "[[ -f '$result' && \$(wc -l <'$result') -eq 8007 ]]"
check "it copied no data file into the directory" "[[ ! -e ICRUSoft.dat && ! -e AirMUtr.dat && ! -e Mus.dat ]]"
for language in ja en; do
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
        "$root/usr/bin/Orvell-22" --render "$result" --lang "$language" --out "demo-$language.png" </dev/null
    status=$?
    check "the unpacked Orvell-22 rendered the result ($language, status $status)" \
        "[[ $status -eq 0 && \$(identify -format '%wx%h' 'demo-$language.png') == 1467x771 ]]"
done
check "the two languages' pictures differ" "! cmp -s demo-ja.png demo-en.png"
"$root/usr/bin/spectrum-generator" --kv 100 --output own.csv --conditions own.dat </dev/null >/dev/null 2>&1
status=$?
check "the unpacked spectrum-generator wrote a spectrum from its installed data (status $status)" \
    "[[ $status -eq 0 && -s own.csv && \$(wc -l <own.dat) -eq 330 ]]"
((failures == 0)) || fail "$failures package checks failed"
echo "PASSED"
