#!/usr/bin/python3
"""Reads Orvell's dose exports back with readers independent of the program and checks every
voxel against the synthetic result that was exported.

The volume files are read by this script's own parsing of the MetaImage and NRRD headers and
numpy for the raw data; the RT Dose by pydicom. Each voxel's position comes from the file's own
geometry (origin, spacing, directions; Image Position/Orientation, Pixel Spacing, Grid Frame
Offset Vector), is mapped to the folded cell (|x|, |y|, |z|) it must hold, and the value is
compared with the pattern's value for that cell. So a wrong axis order, a mirrored octant, a
wrong spacing or origin all show as wrong values.

usage: read_exports.py --pattern linear|hash --scale S [--mhd F.mhd] [--nrrd F.nrrd]
                       [--rtdose F.dcm --dose-units RELATIVE|GY]
  linear: primary = 1 + ix + 10 iy + 1000 iz, scattered = 2 x primary (the core tests)
  hash:   the result_file_text.h pattern (the command-line test's result file)
  S:      the unit's factor on a dose fraction (100 for percent, K for mGy)
Exit status 0 when everything matches, 1 with a message otherwise.
"""
import argparse
import os
import re
import sys

import numpy as np

CELLS = (200, 40, 100)
WIDTH = (1.0, 5.0, 1.0)


def fail(message):
    print("read_exports: " + message)
    sys.exit(1)


def pattern_values(name, component, ix, iy, iz):
    """Dose fractions of cells given by 1-based folded index arrays."""
    if name == "linear":
        primary = 1.0 + ix + 10.0 * iy + 1000.0 * iz
        return {1: primary, 2: 2 * primary, 0: 3 * primary}[component]
    mantissas = np.array([0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875])

    def value(c):
        h = (c * 7 + ix * 13 + iy * 17 + iz * 19) % 21
        return mantissas[h % 7] * np.where(h % 3 == 0, 10.0, 1.0)

    return value(1) + value(2) if component == 0 else value(component)


def folded(position, axis):
    index = np.floor(np.abs(position) / WIDTH[axis]).astype(np.int64) + 1
    if index.min() < 1 or index.max() > CELLS[axis]:
        fail("a voxel lies beyond the grid along axis %d" % axis)
    # A centre on a cell boundary would mean a half-cell shift.
    frac = np.abs(position) / WIDTH[axis] - np.floor(np.abs(position) / WIDTH[axis])
    if np.any(np.abs(frac - 0.5) > 1e-6):
        fail("voxel centres are not at cell centres along axis %d" % axis)
    return index


def check_volume(volume, origin, spacing, directions, component, args, where):
    """volume indexed [k][j][i] (i fastest) with world position origin + sum(index * spacing * direction)."""
    if volume.shape != (200, 80, 400):
        fail("%s: dimensions %s, expected 400 x 80 x 200" % (where, volume.shape[::-1]))
    if not np.allclose(directions, np.eye(3)):
        fail("%s: directions %s are not the engine's axes" % (where, directions.tolist()))
    grids = [origin[a] + spacing[a] * np.arange(volume.shape[2 - a]) for a in range(3)]
    # The phantom's centre is the origin: the centres run symmetrically about 0.
    for a in range(3):
        if abs(grids[a][0] + grids[a][-1]) > 1e-9:
            fail("%s: axis %d is not centred on the origin" % (where, a))
    if not np.allclose(spacing, WIDTH):
        fail("%s: spacing %s, expected 1 5 1" % (where, spacing))
    ix = folded(grids[0], 0)[np.newaxis, np.newaxis, :]
    iy = folded(grids[1], 1)[np.newaxis, :, np.newaxis]
    iz = folded(grids[2], 2)[:, np.newaxis, np.newaxis]
    expected = args.scale * pattern_values(args.pattern, component, ix, iy, iz)
    bad = ~np.isclose(volume, expected, rtol=1e-6, atol=0)
    if bad.any():
        k, j, i = np.argwhere(bad)[0]
        fail("%s: voxel (%d, %d, %d) holds %g, expected %g" % (where, i, j, k, volume[k, j, i], expected[k, j, i]))


def read_mhd(path):
    header = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.partition("=")
            header[key.strip()] = value.strip()
    if header.get("ElementType") != "MET_FLOAT" or header.get("BinaryDataByteOrderMSB") != "False":
        fail("%s: not little-endian 32-bit floats" % path)
    size = [int(v) for v in header["DimSize"].split()]
    raw = os.path.join(os.path.dirname(path), header["ElementDataFile"])
    data = np.fromfile(raw, dtype="<f4")
    if data.size != size[0] * size[1] * size[2]:
        fail("%s: %d values, expected %d" % (raw, data.size, size[0] * size[1] * size[2]))
    # TransformMatrix lists the directions of the axes one after the other.
    matrix = np.array([float(v) for v in header["TransformMatrix"].split()]).reshape(3, 3)
    return (data.reshape(size[2], size[1], size[0]),
            np.array([float(v) for v in header["Offset"].split()]),
            np.array([float(v) for v in header["ElementSpacing"].split()]), matrix, header)


def read_nrrd(path):
    with open(path, "rb") as f:
        content = f.read()
    end = content.index(b"\n\n")
    lines = content[:end].decode("utf-8").split("\n")
    if lines[0] != "NRRD0004":
        fail("%s: no NRRD0004 magic" % path)
    fields = {}
    for line in lines[1:]:
        if line.startswith("#"):
            continue
        key, _, value = line.partition(": ")
        fields[key] = value
    if fields["type"] != "float" or fields["endian"] != "little" or fields["encoding"] != "raw":
        fail("%s: not raw little-endian floats" % path)
    size = [int(v) for v in fields["sizes"].split()]
    vectors = [[float(v) for v in group.split(",")] for group in re.findall(r"\(([^)]*)\)", fields["space directions"])]
    spacing = np.array([np.linalg.norm(v) for v in vectors])
    directions = np.array([np.array(v) / np.linalg.norm(v) for v in vectors])
    origin = np.array([float(v) for v in re.findall(r"\(([^)]*)\)", fields["space origin"])[0].split(",")])
    data = np.frombuffer(content[end + 2:], dtype="<f4")
    if data.size != size[0] * size[1] * size[2]:
        fail("%s: %d values, expected %d" % (path, data.size, size[0] * size[1] * size[2]))
    return data.reshape(size[2], size[1], size[0]), origin, spacing, directions, fields


def sibling(path, suffix):
    stem, extension = os.path.splitext(path)
    return stem + suffix + extension


def check_rtdose(path, args):
    import pydicom

    ds = pydicom.dcmread(path)
    checks = {
        "SOPClassUID": "1.2.840.10008.5.1.4.1.1.481.2",
        "Modality": "RTDOSE",
        "DoseUnits": args.dose_units,
        "DoseType": "PHYSICAL",
        "DoseSummationType": "PLAN",
    }
    for keyword, value in checks.items():
        if str(getattr(ds, keyword)) != value:
            fail("%s: %s is %s, expected %s" % (path, keyword, getattr(ds, keyword), value))
    if ds.file_meta.MediaStorageSOPClassUID != ds.SOPClassUID or ds.file_meta.MediaStorageSOPInstanceUID != ds.SOPInstanceUID:
        fail("%s: the meta header does not name the instance" % path)
    for keyword in ("FrameOfReferenceUID", "StudyInstanceUID", "SeriesInstanceUID"):
        if not str(getattr(ds, keyword)):
            fail("%s: no %s" % (path, keyword))
    if ds.FrameIncrementPointer != pydicom.tag.Tag(0x3004, 0x000C):
        fail("%s: the frames are not indexed by the Grid Frame Offset Vector" % path)
    pixels = ds.pixel_array.astype(np.float64) * float(ds.DoseGridScaling)
    frames, rows, columns = pixels.shape
    if (frames, rows, columns) != (int(ds.NumberOfFrames), int(ds.Rows), int(ds.Columns)) or (frames, rows, columns) != (80, 200, 400):
        fail("%s: %d frames of %d x %d, expected 80 of 200 x 400" % (path, frames, rows, columns))
    row_direction = np.array([float(v) for v in ds.ImageOrientationPatient[:3]])
    column_direction = np.array([float(v) for v in ds.ImageOrientationPatient[3:]])
    normal = np.cross(row_direction, column_direction)
    position = np.array([float(v) for v in ds.ImagePositionPatient])
    row_spacing, column_spacing = (float(v) for v in ds.PixelSpacing)
    offsets = np.array([float(v) for v in ds.GridFrameOffsetVector])
    # Patient coordinates of every voxel, then the engine's: x = X, z = Y, y = -Z.
    f = offsets[:, None, None, None]
    r = np.arange(rows)[None, :, None, None] * row_spacing
    c = np.arange(columns)[None, None, :, None] * column_spacing
    patient = position + c * row_direction + r * column_direction + f * normal
    engine_x, engine_z, engine_y = patient[..., 0], patient[..., 1], -patient[..., 2]
    ix = folded(engine_x, 0)
    iy = folded(engine_y, 1)
    iz = folded(engine_z, 2)
    stored = 0.001 if args.dose_units == "GY" else 1.0
    expected = stored * args.scale * pattern_values(args.pattern, 0, ix, iy, iz)
    quantum = float(ds.DoseGridScaling)
    bad = np.abs(pixels - expected) > 1e-6 * np.abs(expected) + quantum
    if bad.any():
        fr, rw, cl = np.argwhere(bad)[0]
        fail("%s: frame %d row %d column %d holds %g, expected %g" % (path, fr, rw, cl, pixels[fr, rw, cl], expected[fr, rw, cl]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pattern", choices=("linear", "hash"), required=True)
    parser.add_argument("--scale", type=float, required=True)
    parser.add_argument("--mhd")
    parser.add_argument("--nrrd")
    parser.add_argument("--rtdose")
    parser.add_argument("--dose-units", default="RELATIVE")
    args = parser.parse_args()
    for path, reader in ((args.mhd, read_mhd), (args.nrrd, read_nrrd)):
        if not path:
            continue
        for suffix, component in (("", 0), ("_primary", 1), ("_scattered", 2)):
            name = sibling(path, suffix)
            volume, origin, spacing, directions, _ = reader(name)
            check_volume(volume, origin, spacing, directions, component, args, name)
    if args.rtdose:
        check_rtdose(args.rtdose, args)
    print("read_exports: every voxel holds its cell")


if __name__ == "__main__":
    main()
