#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators (no network needed).
# usage: validate_desktop_files.sh PACKAGING_DIR
set -euo pipefail
dir=$1
desktop-file-validate "$dir/org.orvell.Orvell22.desktop"
echo "ok: desktop-file-validate"
appstreamcli validate --no-net --explain "$dir/org.orvell.Orvell22.metainfo.xml"
echo "ok: appstreamcli validate"
