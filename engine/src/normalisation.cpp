/*
 * Turns the dose grid's energy tallies into dose relative to the folded air-kerma reference,
 * either from the 32-bit tallies or from their double-precision shadows. It also measures how far
 * those tallies drifted from the shadows and checks the result for non-finite cells.
 */
#include "normalisation.h"

#include "stored_float.h"

#include <algorithm>
#include <cmath>

namespace orvcalc {

namespace {
constexpr float cellVolume = 0.005f; // cm^3: 0.1 x 0.5 x 0.1
}

void normaliseDoseGrid(DoseGrid& grid, float& airKermaSum)
{
    for (float& cell : grid.cells) cell = stored(static_cast<double>(cell) / cellVolume);
    // airKermaSum is changed in place, so the caller sees it scaled by 8. For example, a cell of
    // 1e-4 becomes 0.02 after the volume division, and with a sum of 0.5 (4.0 after scaling) it
    // ends at 0.005.
    airKermaSum = stored(static_cast<double>(airKermaSum) * 2.0);
    airKermaSum = stored(static_cast<double>(airKermaSum) * 4.0);
    for (float& cell : grid.cells) cell = stored(static_cast<double>(cell) / airKermaSum);
}

TallyDrift measureTallyDrift(const DoseGrid& grid, const AirKermaTally& airKerma)
{
    const auto drift = [](double sum, double shadow) {
        // A zero shadow has no relative drift, so the sum's magnitude stands in. A sum of 2.001
        // against a shadow of 2.0 gives 5e-4, under TallyDrift::limit.
        return shadow == 0.0 ? std::fabs(sum) : std::fabs(sum - shadow) / std::fabs(shadow);
    };
    TallyDrift result;
    result.airKerma = drift(airKerma.sum, airKerma.shadow);
    for (int i = 0; i < DoseGrid::cellCount; ++i)
        result.worstCell = std::max(result.worstCell, drift(grid.cells[i], grid.shadowCells[i]));
    return result;
}

void normaliseFromShadows(DoseGrid& grid, double airKermaShadow)
{
    // The same factor of 8 as normaliseDoseGrid, but each cell is rounded to float only once, at
    // the end.
    const double reference = airKermaShadow * 2.0 * 4.0;
    for (int i = 0; i < DoseGrid::cellCount; ++i)
        grid.cells[i] = stored(grid.shadowCells[i] / cellVolume / reference);
}

bool allCellsFinite(const DoseGrid& grid)
{
    for (float cell : grid.cells)
        if (!std::isfinite(cell)) return false;
    return true;
}

} // namespace orvcalc
