#include "deposit_buffer.h"

#include "prefetch.h"

namespace orvcalc {

void DepositBuffer::flushInto(DoseGrid& grid)
{
    // The cells are fetched well ahead of their additions so that the misses overlap; the
    // additions themselves stay in the order the deposits were made.
    constexpr int ahead = 128;
    const auto fetch = [&grid](int offset) {
        prefetchToWrite(grid.cells[offset]);
        prefetchToWrite(grid.shadowCells[offset]);
    };
    for (int i = 0; i < count && i < ahead; ++i) fetch(offsets[i]);
    for (int i = 0; i < count; ++i) {
        if (i + ahead < count) fetch(offsets[i + ahead]);
        addToCell(grid, offsets[i], amounts[i]);
    }
    count = 0;
}

} // namespace orvcalc
