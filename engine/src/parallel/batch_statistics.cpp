/*
 * Accumulates each batch's tallies into per-cell sums and sums of squares, plus the per-batch
 * total of each tracked region. Standard errors are drawn from these by the spread between
 * batches. Batches must be added one whole tally at a time.
 */
#include "batch_statistics.h"

#include <cmath>

namespace orvcalc::parallel {

BatchStatistics::BatchStatistics(std::vector<TrackedRegion> regions)
    : sums_(DoseGrid::cellCount), sumsSquared_(3 * static_cast<std::size_t>(spatialCells))
{
    TrackedRegion centre;
    for (int iz = 1; iz <= 5; ++iz)
        for (int ix = 1; ix <= 5; ++ix) centre.cells.push_back(DoseGrid::offset(1, ix, 1, iz));
    // The centre goes in first with component 0, so it stays index 0 and the caller's regions
    // start at 1.
    regions_.push_back(std::move(centre));
    for (TrackedRegion& region : regions) regions_.push_back(std::move(region));
    regionSums_.assign(regions_.size(), 0.0);
    regionSumsSquared_.assign(regions_.size(), 0.0);
}

void BatchStatistics::add(const std::vector<double>& cells)
{
    double* squaresPrimary = sumsSquared_.data();
    double* squaresScattered = squaresPrimary + spatialCells;
    double* squaresTotal = squaresScattered + spatialCells;
    for (int i = 0; i < spatialCells; ++i) {
        const double primary = cells[i], scattered = cells[i + spatialCells];
        sums_[i] += primary;
        sums_[i + spatialCells] += scattered;
        squaresPrimary[i] += primary * primary;
        squaresScattered[i] += scattered * scattered;
        squaresTotal[i] += (primary + scattered) * (primary + scattered);
    }
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        const TrackedRegion& tracked = regions_[r];
        double region = 0;
        for (int offset : tracked.cells) {
            // Component 1 skips the scattered half and 2 skips the primary half; 0 adds both.
            if (tracked.component != 2) region += cells[offset];
            if (tracked.component != 1) region += cells[offset + spatialCells];
        }
        regionSums_[r] += region;
        // The square of the region's whole batch total carries the covariance between its cells.
        regionSumsSquared_[r] += region * region;
    }
    ++batches_;
}

double BatchStatistics::sum(int component, int offset) const
{
    if (component == 0) return sums_[offset] + sums_[offset + spatialCells];
    return sums_[offset + (component - 1) * spatialCells];
}

double BatchStatistics::standardErrorOf(double sum, double sumOfSquares, int batches)
{
    if (batches < 2) return 0.0;
    // The sum of n independent batch tallies has variance n s^2, s^2 their sample variance.
    const double deviations = sumOfSquares - sum * sum / batches;
    return std::sqrt(std::fmax(deviations, 0.0) * batches / (batches - 1));
}

double BatchStatistics::standardError(int component, int offset) const
{
    // Component 0 maps to the total block (2); components 1 and 2 map to blocks 0 and 1.
    const int slot = component == 0 ? 2 : component - 1;
    return standardErrorOf(sum(component, offset), sumsSquared_[offset + slot * spatialCells], batches_);
}

double BatchStatistics::regionStandardError(std::size_t r) const
{
    return standardErrorOf(regionSums_[r], regionSumsSquared_[r], batches_);
}

} // namespace orvcalc::parallel
