#pragma once
// The regions of the phantom that the dose is quoted for in checks and validation: boxes of
// whole grid cells, given by their extent in |x|, |y| and |z| (cm), folded like the grid.

#include "dose_grid.h"

#include <array>
#include <string>
#include <vector>

namespace orvcalc {

struct DoseRegion {
    std::string name;
    double xFrom, xTo; // |x|, cm
    double yFrom, yTo; // |y|, cm
    double zFrom, zTo; // |z|, cm

    // The offsets of the region's cells for component 1 (add half the grid for component 2).
    std::vector<int> cellOffsets() const;
};

// Centre, periphery at 8-9 cm depth, lateral at 18-19 cm, and the centre at 4-6 and 8-10 cm
// along the body axis: 2 x 2 cm across (|x|, |z| up to 1 cm or the given depth) and 2 cm along
// the body axis unless given.
const std::vector<DoseRegion>& standardRegions();

// The mean over a region's cells of a grid of doses (both components when component is 0).
double regionMean(const DoseRegion& region, const std::vector<float>& cells, int component);

} // namespace orvcalc
