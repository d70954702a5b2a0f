#pragma once
// The dose grid unfolded to the whole phantom by its mirror symmetries (every octant), as the
// 3-D volume files and the DICOM export carry it: 400 x 80 x 200 voxels of 1 x 5 x 1 mm along
// x (lateral), y (body axis) and z (thickness). Voxel (i, j, k), counted from 0, is centred at
// x = i - 199.5, y = 5 j - 197.5, z = k - 99.5 mm, so the phantom's centre is the origin, and
// holds the folded cell (|x|, |y|, |z|). In storage x varies fastest, then y, then z.

#include "dose_unit.h"
#include "result_dose.h"

#include <array>
#include <vector>

namespace dose_volume {

inline constexpr std::array<int, 3> size = {2 * ResultDose::lateralCells, 2 * ResultDose::planes,
                                            2 * ResultDose::depthCells};
inline constexpr std::array<double, 3> spacing = {1.0, 5.0, 1.0}; // mm
// The centre of voxel (0, 0, 0), mm.
inline constexpr std::array<double, 3> origin = {-0.5 * size[0] * spacing[0] + 0.5 * spacing[0],
                                                 -0.5 * size[1] * spacing[1] + 0.5 * spacing[1],
                                                 -0.5 * size[2] * spacing[2] + 0.5 * spacing[2]};

// The folded cell (1..cells) of voxel 0 .. 2 cells - 1 along one axis: cells, ..., 1 on the
// negative side, then 1, ..., cells.
inline int foldedIndex(int voxel, int cells)
{
    return voxel < cells ? cells - voxel : voxel - cells + 1;
}

} // namespace dose_volume

// One component (1 primary, 2 scattered, 0 total) unfolded, each value in the unit, as
// 32-bit floats in storage order.
std::vector<float> unfoldedDose(const ResultDose& dose, int component, const DoseUnit& unit);
