#pragma once
// Regions of the dose grid as the results window shows them: the cells inside the phantom, a
// rectangle dragged on a map (region of interest), and the top of the colour scale chosen
// from the shown map.
//
// A map shows every cell four times, mirrored about both centre lines. A region counts each
// shown image of a cell of the phantom (its centre inside the cross-section) whose painted
// pixel lies inside the rectangle, so the mean is the mean over the area the user marked.

#include "result_dose.h"

#include <array>
#include <optional>

// Whether the point (x, z) in mm from the centre lies inside the racetrack cross-section of a
// phantom a by b cm (a straight part of a, half-circles of diameter b).
bool insideRacetrack(double x, double z, double phantomA, double phantomB);

// A rectangle in a map's user units (mm), corners in any order.
struct MapRectangle {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct RegionMeans {
    int cells = 0;                    // shown cell images inside the region and the phantom
    std::array<double, 3> mean{};     // primary, scattered, total (dose fractions)
    // The standard error of each mean, bounded by the mean of the cells' standard errors
    // (sum of sigma_i / n): it holds whatever the correlation between the cells.
    std::optional<std::array<double, 3>> standardError;
};

// On an axial map of `plane` (x lateral, y downward = -z). standardErrors may be null.
RegionMeans axialRegionMeans(const ResultDose& dose, const ResultDose* standardErrors, int plane,
                             double phantomA, double phantomB, const MapRectangle& region);

// On the sagittal map (x along the body axis, y downward = -z), whose cells are the lateral
// cells next to the centre line (x index 1) of every plane.
RegionMeans sagittalRegionMeans(const ResultDose& dose, const ResultDose* standardErrors,
                                double phantomB, const MapRectangle& region);

// The automatic top of the colour scale: the 99th percentile of the total dose over the cells
// of the plane inside the phantom (a fraction), or nothing when no such cell has dose.
std::optional<double> automaticScaleTop(const ResultDose& dose, int plane, double phantomA,
                                        double phantomB);

// The same for the map of the total dose's relative standard error (sigma / D, a fraction)
// over the cells inside the phantom that have dose.
std::optional<double> automaticUncertaintyTop(const ResultDose& dose,
                                              const ResultDose& standardErrors, int plane,
                                              double phantomA, double phantomB);

// sigma / D of the total dose in one cell, or nothing when the cell has no dose.
std::optional<double> relativeStandardError(const ResultDose& dose,
                                            const ResultDose& standardErrors, int x, int plane,
                                            int z);
