#!/usr/bin/python3
"""Writes a synthetic result file as the engine lays it out (header, 8000 lines of 200 E9.3
fields, CR LF) whose doses follow the pattern of frontend/tests/core/result_file_text.h: each
cell's value a function of (component, ix, iy, iz) that differs along every axis and is exact
in three digits. With --sigma S (0.1 <= S < 1000, so its E9.3 field is exact) it also writes the uncertainty sidecar (every standard error S,
the result's CRC-32).

usage: synthetic_result.py RESULT.orv2 [--a A] [--b B] [--sigma S]
"""
import argparse
import zlib

MANTISSAS = [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875]


def field(value):
    exponent = 0
    while value >= 1:
        value /= 10
        exponent += 1
    return " .%03dE+%02d" % (int(value * 1000 + 0.5), exponent)


FIELDS = [field(MANTISSAS[h % 7] * (10 if h % 3 == 0 else 1)) for h in range(21)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("result")
    parser.add_argument("--a", type=float, default=20)
    parser.add_argument("--b", type=float, default=20)
    parser.add_argument("--sigma", type=float)
    args = parser.parse_args()
    lines = ["%-30s" % "synthetic 120kV", " 60.0", " 40.0", " 10.0", "%5.1f" % args.a, "%5.1f" % args.b, " .10E+10"]
    for component in (1, 2):
        for y in range(1, 41):
            for z in range(1, 101):
                base = component * 7 + y * 17 + z * 19
                lines.append("".join(FIELDS[(base + x * 13) % 21] for x in range(1, 201)))
    content = ("\r\n".join(lines) + "\r\n").encode("ascii")
    with open(args.result, "wb") as f:
        f.write(content)
    if args.sigma is not None:
        row = field(args.sigma) * 200 + "\r\n"
        with open(args.result + ".sigma", "w", newline="") as f:
            f.write("Orvell uncertainty 1\r\nmode: parallel\r\nresult crc32: %08x\r\ndata\r\n" % (zlib.crc32(content) & 0xFFFFFFFF))
            f.write(row * 12000)


if __name__ == "__main__":
    main()
