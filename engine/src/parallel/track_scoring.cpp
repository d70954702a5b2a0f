#include "track_scoring.h"

#include "photon_histories.h"

#include <cmath>
#include <limits>

namespace orvcalc::parallel {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The smaller of two lengths (neither is NaN), without std::fmin's library call.
inline double smaller(double a, double b) { return b < a ? b : a; }

// One axis of the walk, in units of its cells (0.1 cm in x and z, 0.5 cm in y).
struct Axis {
    int cell;         // the unfolded cell index: cell m covers [m, m + 1) cell widths
    int step;         // +1 or -1
    double nextCross; // path length to the next boundary
    double perCell;   // path length across one cell

    Axis(double position, double direction, double cellsPerCm)
    {
        const double g = position * cellsPerCm;
        cell = static_cast<int>(std::floor(g));
        if (direction > 0) {
            step = 1;
            perCell = 1.0 / (direction * cellsPerCm);
            nextCross = (cell + 1 - g) * perCell;
        } else if (direction < 0) {
            step = -1;
            perCell = -1.0 / (direction * cellsPerCm);
            nextCross = (g - cell) * perCell;
        } else {
            step = 0;
            perCell = infinity;
            nextCross = infinity;
        }
    }
    // The folded, 0-based index of the cell: |coordinate| in cell widths, rounded down.
    int folded() const { return cell >= 0 ? cell : -cell - 1; }
};

} // namespace

void scoreSegment(std::vector<double>& cells, int component, double x, double y, double z,
                  double ux, double uy, double uz, double length, double rate)
{
    Axis ax(x, ux, 10.0), ay(y, uy, 2.0), az(z, uz, 10.0);
    double* const componentCells =
        cells.data() + static_cast<std::size_t>(component - 1) * (DoseGrid::cellCount / 2);
    int ix = ax.folded(), iz = az.folded();
    bool xInGrid = ix < DoseGrid::lateralCount, zInGrid = iz < DoseGrid::thicknessCount;
    double travelled = 0;
    // The flight in stretches between the crossings of the body-axis cells (0.5 cm, crossed
    // least often), each walked in the x-z plane: two candidates per step instead of three.
    for (;;) {
        const double stretchEnd = smaller(ay.nextCross, length);
        const int iy = ay.folded();
        double* const plane = iy < DoseGrid::bodyAxisCount
                                  ? componentCells + static_cast<std::size_t>(iy) * DoseGrid::thicknessCount *
                                                         DoseGrid::lateralCount
                                  : nullptr;
        for (;;) {
            const double next = smaller(smaller(ax.nextCross, az.nextCross), stretchEnd);
            if (plane && xInGrid && zInGrid)
                plane[iz * DoseGrid::lateralCount + ix] += rate * (next - travelled);
            travelled = next;
            if (next >= stretchEnd) break;
            if (ax.nextCross < az.nextCross) {
                ax.cell += ax.step;
                ax.nextCross += ax.perCell;
                ix = ax.folded();
                xInGrid = ix < DoseGrid::lateralCount;
            } else {
                az.cell += az.step;
                az.nextCross += az.perCell;
                iz = az.folded();
                zInGrid = iz < DoseGrid::thicknessCount;
            }
        }
        if (stretchEnd >= length) return;
        ay.cell += ay.step;
        ay.nextCross += ay.perCell;
    }
}

void TrackScoring::flight(const ParallelPhoton& p, double length, const TissueRow& mu)
{
    scoreSegment(tally_.cells, p.component, p.x, p.y, p.z, p.ux, p.uy, p.uz, length,
                 p.weight * mu.energyDepositRate);
}

void TrackScoring::escape(const ParallelPhoton& p, const TissueRow& mu, const Phantom& phantom)
{
    flight(p, phantom.exitDistance(p), mu);
}

} // namespace orvcalc::parallel
