#!/usr/bin/env bash
# "Orvell-22 --export" as a user runs it: every output of a synthetic result read back by
# independent readers (read_exports.py: numpy, pydicom), the unit and the standard errors, and
# every kind of bad input answered with status 1, a message naming the file and no file
# written (no temporary left either).
#
# usage: run_export_cli.sh BIN_DIR SOURCE_DIR SCRATCH_DIR (removed again when everything passed)
set -uo pipefail

bin_dir=$(cd "$1" && pwd)
here="$(cd "$2" && pwd)/frontend/tests/exports"
scratch="$3"
python=/usr/bin/python3
rm -rf "$scratch"
mkdir -p "$scratch/out"
cd "$scratch" || exit 1
failures=0

fail() {
    echo "not ok: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

"$python" -c "import numpy, pydicom" || { echo "FAILED: python3-numpy and python3-pydicom are needed"; exit 1; }
"$python" "$here/synthetic_result.py" synthetic.orv2 || exit 1
"$python" "$here/synthetic_result.py" sigma.orv2 --sigma 0.125 || exit 1
"$python" "$here/synthetic_result.py" stale.orv2 --sigma 0.125 || exit 1
printf ' ' >>stale.orv2 # the sidecar's checksum no longer matches
head -c 100000 synthetic.orv2 >short.orv2

export_tool() { "$bin_dir/Orvell-22" --export "$@"; }

# --- Every output, read back ------------------------------------------------------------
if export_tool synthetic.orv2 --summary out/s.csv --profiles out/p.csv --point 12.5,-40,7 \
    --volume out/v.mhd --rtdose out/d.dcm; then
    ok "all four outputs"
else
    fail "the export of all four outputs failed"
fi
"$python" "$here/read_exports.py" --pattern hash --scale 100 --mhd out/v.mhd --rtdose out/d.dcm \
    && ok "MetaImage and RT Dose read back" || fail "MetaImage or RT Dose read back wrong"
[[ $(wc -l <out/s.csv) -eq 10 && $(head -1 out/s.csv) == $'figure,unit,primary,scattered,total,x_mm,y_mm,z_mm\r' ]] \
    && ok "summary CSV" || fail "summary CSV: $(head -2 out/s.csv)"
[[ $(wc -l <out/p.csv) -eq 681 ]] && grep -q $'^x,12.5,-42.5,7.5,1,%,' out/p.csv \
    && ok "profiles CSV through the point" || fail "profiles CSV: $(sed -n 2p out/p.csv)"

if export_tool synthetic.orv2 --volume out/k.nrrd --rtdose out/k.dcm --kerma-mgy 20; then
    "$python" "$here/read_exports.py" --pattern hash --scale 20 --nrrd out/k.nrrd --rtdose out/k.dcm \
        --dose-units GY && ok "NRRD and RT Dose in mGy / Gy" || fail "the mGy exports read back wrong"
else
    fail "the export in mGy failed"
fi
export_tool synthetic.orv2 --summary out/k.csv --kerma-mgy 20 && grep -q '^centre,mGy,' out/k.csv \
    && ok "summary in mGy" || fail "summary in mGy"

# --- The run's standard errors -------------------------------------------------------------
export_tool sigma.orv2 --summary out/sigma.csv --profiles out/sigma-p.csv 2>out/sigma.err
grep -q ',primary_sigma,scattered_sigma,total_sigma,' out/sigma.csv \
    && grep -q $'^x,-199.5,2.5,0.5,0.9983,%,.*,12.5,12.5,12.5\r$' out/sigma-p.csv \
    && ok "sigma columns with a valid sidecar" || fail "no sigma columns with a valid sidecar"
export_tool stale.orv2 --summary out/stale.csv 2>out/stale.err
! grep -q sigma out/stale.csv && grep -q "stale.orv2.sigma belongs to another result" out/stale.err \
    && ok "a stale sidecar is noted and left out" || fail "stale sidecar: $(cat out/stale.err)"

# --- Bad input: status 1, the file named, nothing written -----------------------------------
mkdir -p bad
echo "the earlier summary" >bad/keep.csv
mkdir -p bad/adirectory.dcm
bad_case() {
    local what=$1 named=$2
    shift 2
    local before after message status
    before=$(ls -A bad)
    message=$(export_tool "$@" 2>&1 >/dev/null)
    status=$?
    after=$(ls -A bad)
    if [[ $status -ne 1 ]]; then
        fail "$what: status $status, expected 1"
    elif [[ "$message" != *"$named"* ]]; then
        fail "$what: the message does not name $named: $message"
    elif [[ "$before" != "$after" || $(cat bad/keep.csv) != "the earlier summary" ]]; then
        fail "$what: files were written or changed: $after"
    else
        ok "$what ($message)"
    fi
}
bad_case "missing result" none.orv2 none.orv2 --summary bad/keep.csv
bad_case "damaged result" short.orv2 short.orv2 --summary bad/keep.csv
bad_case "target in a missing directory" bad/missing/d.dcm synthetic.orv2 --summary bad/keep.csv --rtdose bad/missing/d.dcm
bad_case "target is a directory" bad/adirectory.dcm synthetic.orv2 --summary bad/keep.csv --rtdose bad/adirectory.dcm
bad_case "point outside the phantom" bad/p.csv synthetic.orv2 --summary bad/keep.csv --profiles bad/p.csv --point 0,0,150
bad_case "point beyond the grid" bad/p.csv synthetic.orv2 --profiles bad/p.csv --point 0,0,100
bad_case "not a point" "1;2;3" synthetic.orv2 --profiles bad/p.csv --point "1;2;3"
bad_case "volume of another format" bad/v.vtk synthetic.orv2 --summary bad/keep.csv --volume bad/v.vtk
bad_case "air kerma not a number" "20x" synthetic.orv2 --summary bad/keep.csv --kerma-mgy 20x
bad_case "nothing to export" "nothing to export" synthetic.orv2
bad_case "unknown option" "colour" synthetic.orv2 --summary bad/keep.csv --colour red
bad_case "one file twice" bad/keep.csv synthetic.orv2 --summary bad/keep.csv --profiles bad/keep.csv

if ((failures > 0)); then
    echo "FAILED: $failures checks"
    exit 1
fi
# The volumes and RT Doses are large: kept only when a check failed, for a look.
rm -rf "$scratch"
echo "PASSED"
