/*
 * Turns a pointer position in mm into the read-out texts. The position is checked against the
 * phantom's bounds, then folded to a cell by cellIndex. When that cell lies within the grid,
 * doseTexts formats the three components in the display's unit, adding standard errors when a
 * sidecar is loaded.
 */
#include "pointer_readout.h"

#include "plain_number_text.h"

#include <cmath>

int cellIndex(float position)
{
    // nearbyint in the default rounding mode rounds a half to even.
    return static_cast<int>(std::nearbyint(std::fabs(static_cast<double>(position))));
}

DoseTexts doseTexts(const ResultDose& dose, int x, int plane, int z, const DoseDisplay& display)
{
    DoseTexts texts;
    // Primary, scattered, total: the order of the three boxes.
    const int components[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const double value = dose(components[i], x, plane, z);
        texts[i] = display.standardError
                       ? display.unit.textWithError(
                             value, (*display.standardError)(components[i], x, plane, z))
                       : display.unit.text(value);
    }
    return texts;
}

AxialReadout readAxialPointer(const ResultDose& dose, int axialPlane, double phantomA,
                              double phantomB, float x, float y, const DoseDisplay& display)
{
    AxialReadout readout;
    const double halfWidth = 5 * (phantomA + phantomB);
    const double halfHeight = 5 * phantomB;
    // Any comparison with a NaN position is false, so such a pointer counts as outside.
    readout.inside = x >= -halfWidth && x <= halfWidth && y >= -halfHeight && y <= halfHeight;
    if (!readout.inside) {
        return readout;
    }
    readout.lineX = x;
    readout.lineY = y;
    readout.xText = plainNumberText(x);
    readout.zText = plainNumberText(-y);
    // The centre lines belong to the first cells.
    const int i = cellIndex(x == 0 ? 1.0f : x);
    const int k = cellIndex(y == 0 ? 1.0f : y);
    // A cell beyond the grid leaves doses empty, so the boxes keep their text while the lines and
    // coordinates still move.
    if (i <= ResultDose::lateralCells && k <= ResultDose::depthCells) {
        readout.doses = doseTexts(dose, i, axialPlane, k, display);
    }
    return readout;
}

ProfileReadout readProfilePointer(const ResultDose& dose, int axialPlane,
                                  double profileHalfWidth, float x, const DoseDisplay& display)
{
    ProfileReadout readout;
    if (!(x >= -profileHalfWidth && x <= profileHalfWidth)) {
        return readout;
    }
    const int i = cellIndex(x == 0 ? 1.0f : x);
    // Only the lateral index can leave the grid here; the profile always reads depth cell 1, the
    // row next to the centre line.
    if (i > ResultDose::lateralCells) {
        readout.where = ProfileReadout::Where::beyondGrid;
        return readout;
    }
    readout.where = ProfileReadout::Where::inside;
    readout.lineX = x;
    readout.xText = plainNumberText(std::fabs(x));
    readout.doses = doseTexts(dose, i, axialPlane, 1, display);
    return readout;
}
