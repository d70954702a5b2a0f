/*
 * Turns the named boxes of the phantom into lists of grid offsets and averages a grid of doses
 * over them. cellOffsets rounds each extent in cm to whole cell indices and walks them in the
 * grid's order; regionMean reaches the second component by shifting each offset by half the grid.
 */
#include "dose_regions.h"

#include <cmath>

namespace orvcalc {

std::vector<int> DoseRegion::cellOffsets() const
{
    // Cell i covers [0.1 (i - 1), 0.1 i) cm in |x| and |z|, [0.5 (i - 1), 0.5 i) in |y|.
    const auto cells = [](double from, double to, double width) {
        // The bounds are rounded rather than truncated: for |z| from 8 to 9 cm, 8 / 0.1 comes out
        // just under 80, and lround gives 80 and 90, so cells 81 to 90, the ten 1-mm cells of that
        // slab.
        return std::array<int, 2>{static_cast<int>(std::lround(from / width)) + 1,
                                  static_cast<int>(std::lround(to / width))};
    };
    const auto xs = cells(xFrom, xTo, 0.1), ys = cells(yFrom, yTo, 0.5), zs = cells(zFrom, zTo, 0.1);
    std::vector<int> offsets;
    for (int iy = ys[0]; iy <= ys[1]; ++iy)
        for (int iz = zs[0]; iz <= zs[1]; ++iz)
            for (int ix = xs[0]; ix <= xs[1]; ++ix) offsets.push_back(DoseGrid::offset(1, ix, iy, iz));
    return offsets;
}

const std::vector<DoseRegion>& standardRegions()
{
    static const std::vector<DoseRegion> regions = {
        {"centre", 0, 1, 0, 1, 0, 1},
        {"periphery z 8-9 cm", 0, 1, 0, 1, 8, 9},
        {"lateral x 18-19 cm", 18, 19, 0, 1, 0, 1},
        {"centre, y 4-6 cm", 0, 1, 4, 6, 0, 1},
        {"centre, y 8-10 cm", 0, 1, 8, 10, 0, 1},
    };
    return regions;
}

double regionMean(const DoseRegion& region, const std::vector<float>& cells, int component)
{
    const std::vector<int> offsets = region.cellOffsets();
    double sum = 0;
    for (int offset : offsets) {
        if (component != 2) sum += cells[offset];
        if (component != 1) sum += cells[offset + DoseGrid::cellCount / 2];
    }
    return sum / static_cast<double>(offsets.size());
}

} // namespace orvcalc
