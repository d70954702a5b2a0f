#pragma once
// Synthetic dose grids for the summary and export tests, each cell's value a function of its
// folded indices so any cell read from the wrong place shows.

#include "result_dose.h"

#include <memory>

namespace dose_patterns {

// Differs along every axis, by a different step: 1 + ix + 10 iy + 1000 iz.
inline double linear(int x, int y, int z) { return 1.0 + x + 10.0 * y + 1000.0 * z; }

// Primary = linear, scattered = 2 x linear, total = 3 x linear (all as "fractions").
inline std::unique_ptr<ResultDose> linearDose()
{
    auto dose = std::make_unique<ResultDose>();
    for (int y = 1; y <= ResultDose::planes; ++y)
        for (int z = 1; z <= ResultDose::depthCells; ++z)
            for (int x = 1; x <= ResultDose::lateralCells; ++x) {
                (*dose)(1, x, y, z) = linear(x, y, z);
                (*dose)(2, x, y, z) = 2 * linear(x, y, z);
            }
    dose->formTotals();
    return dose;
}

// Every cell of every component the same value.
inline std::unique_ptr<ResultDose> uniformDose(double value)
{
    auto dose = std::make_unique<ResultDose>();
    for (int c = 0; c <= 2; ++c)
        for (int y = 1; y <= ResultDose::planes; ++y)
            for (int z = 1; z <= ResultDose::depthCells; ++z)
                for (int x = 1; x <= ResultDose::lateralCells; ++x)
                    (*dose)(c, x, y, z) = value;
    return dose;
}

} // namespace dose_patterns
