#!/usr/bin/env bash
# Remakes the guide's pictures in docs/images. The start and set-up windows come from a real
# run on a virtual display: the end-to-end test drives the windows and keeps a screenshot of
# each. The results window is drawn by "Orvell-22 --render" from a parallel run of the bundled
# conditions with 10^8 histories (a few minutes on two cores), whose maps are smooth enough to
# show what the window shows; once in Japanese and once in English.
# Needs a build (as scripts/test makes it) and the packages the tests install (xvfb, xdotool, imagemagick).
# Usage: docs/make-screenshots.sh [BUILD_DIR, default build]
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$repo_root/build}" && pwd)
artefacts=$(mktemp -d)
trap 'rm -rf "$artefacts"' EXIT

bash "$repo_root/frontend/tests/e2e/run_e2e.sh" "$build_dir/bin" "$repo_root" "$artefacts"
images="$repo_root/docs/images"
mkdir -p "$images"
cp "$artefacts/start-window.png" "$images/start-window.png"
cp "$artefacts/setup-window.png" "$images/setup-window.png"

run="$artefacts/render"
mkdir -p "$run"
cp "$repo_root"/data/{ICRUSoft.dat,AirMUtr.dat,Mus.dat} "$run/"
sed '8s/.*/1.000E+08\r/' "$repo_root/data/joken.dat" >"$run/joken.dat"
(cd "$run" && "$build_dir/bin/orvcalc" --threads "$(nproc)" </dev/null >orvcalc.log)
result="$run/$(sed -n 2p "$run/joken.dat" | tr -d '\r' | sed 's/ *$//')"
for picture in "ja results-window" "en results-window-en"; do
    read -r language name <<<"$picture"
    env -u DISPLAY XDG_CONFIG_HOME="$run/config" "$build_dir/bin/Orvell-22" --render "$result" \
        --lang "$language" --out "$images/$name.png" </dev/null
done
echo "pictures in $images:"
ls -l "$images"
