/*
 * Computes a result's summary figures. These are box means over a 10 by 100 by 10 mm chamber at
 * the centre and at two periphery points, their 1/3 centre plus 2/3 periphery combination, the
 * mean over the phantom, and each component's maximum cell. boxMean folds a box given in mm onto
 * the 1-based cell grid. It does this through per-axis overlap lengths, and the products of those
 * lengths serve as volume weights for the average. combine then blends finished figures linearly.
 * Standard errors, when present, go through the same weights as the dose. The result is the
 * weighted mean of the cells' sigmas, a bound, and not a combined estimate.
 */
#include "dose_summary.h"

#include "phantom_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double cellWidth[3] = {1.0, 5.0, 1.0}; // mm along x, y, z
constexpr int cellCount[3] = {ResultDose::lateralCells, ResultDose::planes, ResultDose::depthCells};

double overlap(double from, double to, double lower, double upper)
{
    // The result is 0 when the intervals do not meet. Example: cell 0..1 against -5..5 gives 1.
    return std::max(0.0, std::min(to, upper) - std::max(from, lower));
}

// The length of the interval lower..upper that falls in folded cell i (1-based) of an axis:
// its own extent and its mirror image's.
std::vector<double> axisWeights(int axis, double lower, double upper)
{
    // Index 0 is left unused, so the weights are indexed by 1-based cell number.
    std::vector<double> weights(cellCount[axis] + 1, 0.0);
    for (int i = 1; i <= cellCount[axis]; ++i) {
        const double from = (i - 1) * cellWidth[axis], to = i * cellWidth[axis];
        // A box from -5 to 5 gives lateral cell 1 a weight of 1 + 1 = 2. The doubling cancels
        // because boxMean divides by the total weight.
        weights[i] = overlap(from, to, lower, upper) + overlap(-to, -from, lower, upper);
    }
    return weights;
}

SummaryFigure combine(const SummaryFigure& first, double firstWeight, const SummaryFigure& second,
                      double secondWeight)
{
    SummaryFigure figure;
    // A figure is unavailable when either part is, and its dose is then left at zero.
    figure.available = first.available && second.available;
    if (!figure.available)
        return figure;
    for (int c = 0; c < 3; ++c)
        figure.dose[c] = firstWeight * first.dose[c] + secondWeight * second.dose[c];
    // The errors are only combined when both parts have them, using the same linear weights as the
    // dose.
    if (first.standardError && second.standardError) {
        ComponentValues bound{};
        for (int c = 0; c < 3; ++c)
            bound[c] = firstWeight * (*first.standardError)[c] + secondWeight * (*second.standardError)[c];
        figure.standardError = bound;
    }
    return figure;
}

ComponentValues cellValues(const ResultDose& values, int x, int y, int z)
{
    ComponentValues cell{};
    for (int c = 0; c < 3; ++c)
        cell[c] = values(componentsInOrder[c], x, y, z);
    return cell;
}

} // namespace

SummaryFigure boxMean(const ResultDose& dose, const ResultDose* standardErrors, const DoseBox& box)
{
    SummaryFigure figure;
    // The position is the box's centre and is set even when the figure turns out unavailable.
    figure.position = {0.5 * (box.lower[0] + box.upper[0]), 0.5 * (box.lower[1] + box.upper[1]),
                       0.5 * (box.lower[2] + box.upper[2])};
    for (int axis = 0; axis < 3; ++axis) {
        // A box reaching past the grid is unavailable. Example: x from 195 to 205 exceeds the
        // lateral reach of 200 mm.
        const double reach = cellCount[axis] * cellWidth[axis];
        if (std::max(std::fabs(box.lower[axis]), std::fabs(box.upper[axis])) > reach)
            return figure;
    }
    std::array<std::vector<double>, 3> weights;
    // The bounds are sorted per axis, so a box given with its corners swapped gives the same
    // weights.
    for (int axis = 0; axis < 3; ++axis)
        weights[axis] = axisWeights(axis, std::min(box.lower[axis], box.upper[axis]),
                                    std::max(box.lower[axis], box.upper[axis]));
    double total = 0;
    ComponentValues sums{}, errorSums{};
    for (int y = 1; y <= ResultDose::planes; ++y) {
        // Planes and rows with no overlap are skipped before the inner loop.
        if (weights[1][y] == 0)
            continue;
        for (int z = 1; z <= ResultDose::depthCells; ++z) {
            if (weights[2][z] == 0)
                continue;
            for (int x = 1; x <= ResultDose::lateralCells; ++x) {
                // The product is the overlap volume in mm³, counting mirrored pieces.
                const double weight = weights[0][x] * weights[1][y] * weights[2][z];
                if (weight == 0)
                    continue;
                total += weight;
                for (int c = 0; c < 3; ++c) {
                    sums[c] += weight * dose(componentsInOrder[c], x, y, z);
                    if (standardErrors)
                        errorSums[c] += weight * (*standardErrors)(componentsInOrder[c], x, y, z);
                }
            }
        }
    }
    // A box of zero extent on any axis has no volume and stays unavailable.
    if (total == 0)
        return figure;
    figure.available = true;
    for (int c = 0; c < 3; ++c) {
        figure.dose[c] = sums[c] / total;
        errorSums[c] /= total;
    }
    if (standardErrors)
        figure.standardError = errorSums;
    return figure;
}

DoseSummary summariseDose(const ResultDose& dose, const ResultDose* standardErrors,
                          double phantomA, double phantomB)
{
    DoseSummary summary;
    // The pencil chamber's volume about a point of the axial plane (mm).
    const auto chamberAt = [](double x, double z) {
        // The chamber is 10 mm across in x and z, centred on the point, and 100 mm along the body
        // axis about the centre plane.
        return DoseBox{{x - 5, -50, z - 5}, {x + 5, 50, z + 5}};
    };
    summary.centre = boxMean(dose, standardErrors, chamberAt(0, 0));
    // The top periphery chamber is centred 10 mm inside the surface: b = 20 puts it at z = 90,
    // spanning 85..95.
    summary.peripheryTop = boxMean(dose, standardErrors, chamberAt(0, 5 * phantomB - 10));
    summary.peripherySide =
        boxMean(dose, standardErrors, chamberAt(5 * phantomA + 5 * phantomB - 10, 0));
    summary.peripheryMean = combine(summary.peripheryTop, 0.5, summary.peripherySide, 0.5);
    // A mean of two chambers has no single position.
    summary.peripheryMean.position.reset();
    // The weighted figure is one third centre and two thirds periphery. It is unavailable unless
    // the centre and both periphery chambers are.
    summary.weighted = combine(summary.centre, 1.0 / 3, summary.peripheryMean, 2.0 / 3);

    // Mean and maxima over the cells the phantom fills at least in part (a real result has
    // no dose elsewhere).
    const double octant = phantomOctantVolume(phantomA, phantomB);
    // Each cell holds 1 * 5 * 1 = 5 mm³.
    const double cellVolume = cellWidth[0] * cellWidth[1] * cellWidth[2];
    ComponentValues energy{}, errorEnergy{};
    std::array<std::array<int, 3>, 3> maximumCell{};
    ComponentValues maximum{};
    bool anyCell = false;
    for (int z = 1; z <= ResultDose::depthCells; ++z) {
        for (int x = 1; x <= ResultDose::lateralCells; ++x) {
            // Cells the cross-section misses entirely are skipped. A partly filled cell still adds
            // its full volume.
            if (cellPhantomFraction(x, z, phantomA, phantomB) <= 0)
                continue;
            for (int y = 1; y <= ResultDose::planes; ++y) {
                const ComponentValues cell = cellValues(dose, x, y, z);
                for (int c = 0; c < 3; ++c) {
                    energy[c] += cell[c] * cellVolume;
                    if (standardErrors)
                        errorEnergy[c] += (*standardErrors)(componentsInOrder[c], x, y, z) * cellVolume;
                    // The first visited cell seeds every maximum. The strict > keeps the earliest
                    // cell, in z, x, y order, when values tie.
                    if (!anyCell || cell[c] > maximum[c]) {
                        maximum[c] = cell[c];
                        maximumCell[c] = {x, y, z};
                    }
                }
                anyCell = true;
            }
        }
    }
    // The loops cover one folded octant of cells, so the summed dose-volume is divided by the
    // octant's volume. If that volume is not positive, phantomMean stays unavailable.
    if (octant > 0) {
        SummaryFigure& mean = summary.phantomMean;
        mean.available = true;
        for (int c = 0; c < 3; ++c) {
            mean.dose[c] = energy[c] / octant;
            errorEnergy[c] /= octant;
        }
        if (standardErrors)
            mean.standardError = errorEnergy;
    }
    if (anyCell) {
        for (int c = 0; c < 3; ++c) {
            const auto [x, y, z] = maximumCell[c];
            SummaryFigure& figure = summary.maximum[c];
            figure.available = true;
            // All three components are re-read from the maximising cell, so the figure shows that
            // cell's full values and not just the maximised one.
            figure.dose = cellValues(dose, x, y, z);
            if (standardErrors)
                figure.standardError = cellValues(*standardErrors, x, y, z);
            // This is the cell's centre in mm: cell (1, 1, 1) gives (0.5, 2.5, 0.5).
            figure.position = {x - 0.5, 5.0 * y - 2.5, z - 0.5};
        }
    }
    return summary;
}
