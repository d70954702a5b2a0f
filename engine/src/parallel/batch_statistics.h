#pragma once
// The statistics over the batches of a parallel run. Every batch is a complete small run (all
// tube positions and energy bins, a share of each one's photons), so the batches' tallies are
// independent and identically distributed, and their spread gives each cell's standard error.
// Batches are added in the order of their index, so the sums are the same bits for any number
// of threads and processes.

#include "../dose_grid.h"

#include <cstdint>
#include <vector>

namespace orvcalc::parallel {

// A region whose energy is followed batch by batch: its cells (the offsets of component 1's
// cells) and the component (1 primary, 2 scattered, 0 both).
struct TrackedRegion {
    std::vector<int> cells;
    int component = 0;
};

class BatchStatistics {
public:
    static constexpr int spatialCells = DoseGrid::cellCount / 2;

    // Besides every cell, the energy of each region is followed batch by batch, so its standard
    // error is exact whatever the correlation between its cells.
    explicit BatchStatistics(std::vector<TrackedRegion> regions = {});

    // Adds one batch's energy tally (the grid's layout, both components).
    void add(const std::vector<double>& cells);

    int batches() const { return batches_; }

    // The tally summed over the batches, and its standard error, for component 1, 2 or 0 (the
    // total) at the offset of component 1's cell.
    double sum(int component, int spatialOffset) const;
    double standardError(int component, int spatialOffset) const;

    // The energy of region r summed over the batches, and its standard error. Region 0 is
    // always the centre (both components, |x| and |z| below 0.5 cm, |y| below 0.5 cm), which
    // the console reports; the given regions follow from 1.
    double regionSum(std::size_t r) const { return regionSums_[r]; }
    double regionStandardError(std::size_t r) const;
    std::size_t regionCount() const { return regions_.size(); }

private:
    static double standardErrorOf(double sum, double sumOfSquares, int batches);

    int batches_ = 0;
    std::vector<double> sums_;        // components 1 and 2, the grid's layout
    std::vector<double> sumsSquared_; // components 1, 2 and 0 (the total)
    std::vector<TrackedRegion> regions_;
    std::vector<double> regionSums_, regionSumsSquared_;
};

} // namespace orvcalc::parallel
