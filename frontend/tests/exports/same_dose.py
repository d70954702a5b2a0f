#!/usr/bin/python3
"""Checks that a total-dose MetaImage volume and an RT Dose of the same result hold the same
dose in every voxel, each placed by its own file's geometry (for real results, whose values
follow no pattern). The RT Dose is read with pydicom.

usage: same_dose.py TOTAL.mhd RTDOSE.dcm
Exit status 0 when they agree (within the RT Dose's quantisation and 32-bit floats).
"""
import os
import sys

import numpy as np
import pydicom


def main():
    mhd, dcm = sys.argv[1], sys.argv[2]
    header = dict(line.split(" = ", 1) for line in open(mhd, encoding="utf-8").read().splitlines())
    size = [int(v) for v in header["DimSize"].split()]
    volume = np.fromfile(os.path.join(os.path.dirname(mhd), header["ElementDataFile"]), dtype="<f4")
    volume = volume.reshape(size[2], size[1], size[0]).astype(np.float64)
    origin = [float(v) for v in header["Offset"].split()]
    spacing = [float(v) for v in header["ElementSpacing"].split()]
    milligray = "in mGy" in header["Comment"]

    ds = pydicom.dcmread(dcm)
    if ds.DoseUnits != ("GY" if milligray else "RELATIVE"):
        print("same_dose: DoseUnits %s for a volume %s" % (ds.DoseUnits, header["Comment"]))
        return 1
    dose = ds.pixel_array.astype(np.float64) * float(ds.DoseGridScaling) * (1000.0 if milligray else 1.0)
    position = np.array([float(v) for v in ds.ImagePositionPatient])
    offsets = np.array([float(v) for v in ds.GridFrameOffsetVector])
    # Patient X = x, Y = z, Z = -y: each frame's, row's and column's index in the volume.
    y = -(position[2] + offsets)
    z = position[1] + np.arange(int(ds.Rows)) * float(ds.PixelSpacing[0])
    x = position[0] + np.arange(int(ds.Columns)) * float(ds.PixelSpacing[1])
    j = np.rint((y - origin[1]) / spacing[1]).astype(int)
    k = np.rint((z - origin[2]) / spacing[2]).astype(int)
    i = np.rint((x - origin[0]) / spacing[0]).astype(int)
    expected = volume[k[None, :, None], j[:, None, None], i[None, None, :]]
    quantum = float(ds.DoseGridScaling) * (1000.0 if milligray else 1.0)
    worst = np.max(np.abs(dose - expected) - 1e-6 * np.abs(expected) - quantum)
    if worst > 0 or expected.max() <= 0:
        print("same_dose: the RT Dose differs from the volume (by up to %g beyond tolerance)" % worst)
        return 1
    print("same_dose: %d voxels agree; largest dose %g" % (dose.size, expected.max()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
