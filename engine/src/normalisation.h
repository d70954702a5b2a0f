#pragma once
// The end of the simulation: the energy tallies become dose relative to the air kerma at the
// rotation centre without phantom.

#include "dose_grid.h"

namespace orvcalc {

// Divides every cell by the cell volume, scales airKermaSum by 2.0 and then 4.0, and divides
// every cell by it: two separate single-precision divisions per cell.
void normaliseDoseGrid(DoseGrid& grid, float& airKermaSum);

// How far the 32-bit tallies fell behind their double-precision shadows, as fractions of the
// shadows: the air-kerma reference, and the worst dose cell.
struct TallyDrift {
    // The rounding of a sound float sum stays below this; beyond it a sum has stalled.
    static constexpr double limit = 1e-3;
    double airKerma = 0;
    double worstCell = 0;
    bool exceedsLimit() const { return airKerma > limit || worstCell > limit; }
};
TallyDrift measureTallyDrift(const DoseGrid& grid, const AirKermaTally& airKerma);

// The normalisation of normaliseDoseGrid, in the same order, from the double-precision shadows:
// the result for a run whose 32-bit tallies have stalled.
void normaliseFromShadows(DoseGrid& grid, double airKermaShadow);

// True when every cell holds a finite value.
bool allCellsFinite(const DoseGrid& grid);

} // namespace orvcalc
