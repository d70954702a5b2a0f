#pragma once
// The tally of one batch of the parallel mode: energy per cell in double precision, in the
// dose grid's layout (component 1 primary, component 2 scattered; folded by |x|, |y|, |z|).
// Deposits are held back and added in batches, as in the exact mode, so that the grid's
// memory accesses overlap; one thread fills one batch in a fixed order, so a batch's sums do
// not depend on the thread.

#include "../dose_grid.h"
#include "../prefetch.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvcalc::parallel {

// The cell offset of (|x|, |y|, |z|) for `component`, or -1 outside the grid.
inline int cellOffset(int component, double x, double y, double z)
{
    const double scaledY = std::fabs(y) * 2.0;
    const double scaledX = std::fabs(x) * 10.0;
    const double scaledZ = std::fabs(z) * 10.0;
    if (!(scaledY < DoseGrid::bodyAxisCount) || !(scaledX < DoseGrid::lateralCount) ||
        !(scaledZ < DoseGrid::thicknessCount))
        return -1;
    return DoseGrid::offset(component, static_cast<int>(scaledX) + 1, static_cast<int>(scaledY) + 1,
                            static_cast<int>(scaledZ) + 1);
}

class BatchTally {
public:
    static constexpr int bufferCapacity = 1 << 12;

    std::vector<double> cells = std::vector<double>(DoseGrid::cellCount);

    void clear()
    {
        std::fill(cells.begin(), cells.end(), 0.0);
        count_ = 0;
    }

    void add(int offset, double amount)
    {
        if (count_ == bufferCapacity) flush();
        offsets_[count_] = offset;
        amounts_[count_] = amount;
        ++count_;
    }

    // Adds every held deposit to the cells, in the order they were made.
    void flush()
    {
        constexpr int ahead = 64;
        for (int i = 0; i < count_ && i < ahead; ++i) prefetchToWrite(cells[offsets_[i]]);
        for (int i = 0; i < count_; ++i) {
            if (i + ahead < count_) prefetchToWrite(cells[offsets_[i + ahead]]);
            cells[offsets_[i]] += amounts_[i];
        }
        count_ = 0;
    }

private:
    int count_ = 0;
    std::array<std::int32_t, bufferCapacity> offsets_{};
    std::array<double, bufferCapacity> amounts_{};
};

} // namespace orvcalc::parallel
