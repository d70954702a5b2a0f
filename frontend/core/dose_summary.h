#pragma once
// The figures CT dosimetry is reported in, from one result, each for the primary, scattered and
// total dose (dose fractions, as the result holds them):
//
//   centre          the mean over |x|, |z| <= 5 mm and |y| <= 50 mm: a 100 mm pencil chamber
//                   along the body axis at the centre;
//   periphery top   the same volume about x = 0, z = b/2 - 1 cm (1 cm below the flat surface);
//   periphery side  the same volume about x = a/2 + b/2 - 1 cm, z = 0 (1 cm inside the end);
//   periphery mean  the mean of the two (by the phantom's symmetry, of all four positions);
//   weighted        1/3 centre + 2/3 periphery mean;
//   phantom mean    the mass-weighted mean over the phantom: the energy of every cell (dose x
//                   cell volume) over the phantom's exact volume within the grid, so a cell the
//                   phantom only partly fills counts with the energy its filled part received;
//   maximum         the cell of the highest dose of each component among the cells the phantom
//                   fills at least in part, with its position.
//
// A volume's mean weights every cell by the part of it inside the volume (the volume's edges
// need not fall on cell boundaries, e.g. for b = 15.5 cm). Standard errors, when the run's
// sidecar is loaded, are upper bounds: the same weighted mean of the cells' standard errors
// (sum of w_i sigma_i / sum of w_i), which holds whatever the correlation between the cells.

#include "result_dose.h"

#include <array>
#include <optional>

// Primary, scattered, total: the order of every figure's values.
using ComponentValues = std::array<double, 3>;
inline constexpr int componentsInOrder[3] = {1, 2, 0};

struct SummaryFigure {
    // False when the figure's volume reaches beyond the grid (a phantom larger than the grid).
    bool available = false;
    ComponentValues dose{};
    std::optional<ComponentValues> standardError;
    // mm from the centre: the volume's centre, or the cell's centre (|x|, |y|, |z|, so at each
    // of its eight mirror images); none for the phantom mean.
    std::optional<std::array<double, 3>> position;
};

struct DoseSummary {
    SummaryFigure centre;
    SummaryFigure peripheryTop;
    SummaryFigure peripherySide;
    SummaryFigure peripheryMean;
    SummaryFigure weighted;
    SummaryFigure phantomMean;
    // The cell of the highest primary, scattered and total dose; each with all three values.
    std::array<SummaryFigure, 3> maximum;
};

// The dose must hold its totals (component 0); standardErrors may be null.
DoseSummary summariseDose(const ResultDose& dose, const ResultDose* standardErrors,
                          double phantomA, double phantomB);

// A box in mm from the centre (x, y, z; lower corner and upper corner, either sign).
struct DoseBox {
    std::array<double, 3> lower;
    std::array<double, 3> upper;
};

// The volume-weighted mean over a box, every cell weighted by the part of it (and of its
// mirror images) inside the box; not available when the box reaches beyond the grid.
SummaryFigure boxMean(const ResultDose& dose, const ResultDose* standardErrors, const DoseBox& box);
