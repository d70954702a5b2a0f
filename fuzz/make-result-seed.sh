#!/usr/bin/env bash
# Writes a complete result file, the smallest the result reader accepts: the header and
# 1,600,000 dose values of one character each, one per line (3.2 MB, too large to commit).
# Usage: fuzz/make-result-seed.sh FILE
set -euo pipefail
file=${1:?usage: make-result-seed.sh FILE}
{
    printf 'complete result, every dose 0\r\n 60.0\r\n 40.0\r\n 10.0\r\n 20.0\r\n 20.0\r\n .10E+07\r\n'
    awk 'BEGIN { for (i = 0; i < 1600000; ++i) print 0 }'
} > "$file"
