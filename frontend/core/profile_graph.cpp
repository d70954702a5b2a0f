#include "profile_graph.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture's user range (the results window's layout) and the room its 9-point labels
// need: one unit is one pixel across.
constexpr double leftEdge = -203;
constexpr double rightEdge = 202;
constexpr double unitsPerCharacter = 6;

// A label's left end, moved inward just enough that the whole label is inside the picture.
// Where it fits (phantoms narrower than the 40 cm grid) the given place is kept.
double fitted(double x, const std::string& label)
{
    const double room = unitsPerCharacter * static_cast<double>(label.size());
    return std::max(leftEdge, std::min(x, rightEdge - room));
}

// The curves' last cell: the last whole millimetre inside the phantom, at most the grid's
// last cell; checked as a double before the conversion (a damaged header may hold anything).
int lastCurveCell(double halfWidth)
{
    if (!(halfWidth >= 1))
        return 0;
    if (halfWidth >= ResultDose::lateralCells)
        return ResultDose::lateralCells;
    return static_cast<int>(halfWidth);
}

// A curve point's height, kept within a range the picture can draw (a huge dose is drawn far
// above the frame instead of overflowing the painter's coordinates).
double curveY(double dose)
{
    return std::clamp(200 * dose, -1.0e4, 1.0e4);
}

} // namespace

double profileHalfWidth(double phantomA, double phantomB)
{
    return 5 * (phantomA + phantomB);
}

double drawProfileGraph(Surface& profile, const ResultDose& dose, int plane, double phantomA,
                        double phantomB, const DoseUnit& unit)
{
    const double w = profileHalfWidth(phantomA, phantomB);
    const Rgb fore = profile.foreColour();
    const Rgb grey = paletteColour(8);

    profile.setLineWidth(1);
    profile.rectangle(-w, 0, w, 200, fore);
    // Grid lines beyond the picture's edges (x -203..202) would not show: a huge phantom in a
    // damaged header must not stall the window.
    const double gridExtent = w < 210 ? w : 210;
    for (double i = 0; i <= gridExtent; i += 10) {
        profile.line(i, 0, i, 200, grey);
        profile.line(-i, 0, -i, 200, grey);
    }
    profile.line(0, 0, 0, 200, fore);
    for (int j = 20; j <= 180; j += 20) {
        profile.line(-w, j, w, j, grey);
    }
    profile.line(-w, 100, w, 100, fore);

    const std::string widthText = strNumber(w);
    // The top and middle of the scale: 100 and 50 %, or the air kerma and its half in mGy.
    const std::string top = unit.isMilligray() ? scaleLabelText(unit.shown(1.0)) : "100";
    const std::string middle = unit.isMilligray() ? scaleLabelText(unit.shown(0.5)) : " 50";
    profile.text(-3, -5, "0");
    profile.text(fitted(w - 20, widthText), -5, widthText);
    profile.text(fitted(-w - 10, widthText), -5, widthText);
    profile.text(fitted(w + 2, top), 210, top);
    profile.text(fitted(w + 2, middle), 110, middle);
    profile.text(fitted(w + 5, "0"), 10, "0");

    profile.setLineWidth(2);
    const int lastCell = lastCurveCell(w);
    const int components[3] = {2, 1, 0};
    const Rgb colours[3] = {paletteColour(9), paletteColour(12), paletteColour(0)};
    for (int side : {1, -1}) {
        for (int c = 0; c < 3; ++c) {
            const int component = components[c];
            double previousX = side;
            double previousY = curveY(dose(component, 1, plane, 1));
            profile.point(previousX, previousY, colours[c]);
            for (int i = 2; i <= lastCell; ++i) {
                const double y = curveY(dose(component, i, plane, 1));
                profile.line(previousX, previousY, side * i, y, colours[c]);
                previousX = side * i;
                previousY = y;
            }
        }
    }
    profile.rectangle(-w, 0, w, 200, fore);
    return w;
}
