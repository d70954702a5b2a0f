/*
 * Paints the results window's pictures on a Surface. The axial maps colour each folded cell with
 * doseColour and set it at four mirrored pixels. The sagittal map draws one 5-unit band per plane
 * in each quadrant. The phantom outlines and the colour scale are separate calls. Outlines drawn
 * after the maps lie over the maps' pixels.
 */
#include "dose_maps.h"

#include "dose_colour.h"
#include "dose_region.h"

namespace {

// The circle constant as the drawing has always used it; the arcs' ends depend on it.
constexpr double pi = 3.14159;

// With a = b = 20 cm, halfLength and radius are both 100, so the straight edges run from -100 to
// 100 at y = +-100.
void drawOutline(Surface& map, double halfLength, double radius)
{
    const Rgb fore = map.foreColour();
    const Rgb black = paletteColour(0);
    map.line(-halfLength, radius, halfLength, radius, fore);
    map.line(-halfLength, -radius, halfLength, -radius, fore);
    map.arc(-halfLength, 0, radius, pi * 0.5, pi * 1.5, black);
    // The left half-circle is one arc from pi/2 to 3pi/2. The right half-circle is the two quarter
    // arcs on either side of angle 0.
    map.arc(halfLength, 0, radius, 0, pi * 0.5, black);
    map.arc(halfLength, 0, radius, pi * 1.5, pi * 2, black);
}

} // namespace

void drawColourScale(Surface& scale)
{
    scale.clear();
    // Row i gets level 255 - i, so y = 0 is white and y = 255 is pure red, matching doseLevel from
    // 0 % to 100 %.
    for (int i = 0; i <= 255; ++i) {
        const auto level = static_cast<std::uint8_t>(255 - i);
        scale.line(0, i, 5, i, Rgb{255, level, level});
    }
    // 25.5 is exact in binary, so the sums reach 255 exactly and 11 ticks are drawn, one for every
    // tenth of the scale.
    for (double t = 0; t <= 255; t += 25.5) {
        scale.line(4, t, 6, t, scale.foreColour());
    }
}

void drawDoseMap(Surface& map, const ResultDose& dose, int component, int plane,
                 double topFraction)
{
    // Indices start at 1, so pixel row 0 and column 0 are never painted.
    for (int z = 1; z <= ResultDose::depthCells; ++z) {
        for (int x = 1; x <= ResultDose::lateralCells; ++x) {
            const Rgb colour = doseColour(dose(component, x, plane, z), topFraction);
            map.point(x, -z, colour);
            map.point(-x, -z, colour);
            map.point(x, z, colour);
            map.point(-x, z, colour);
        }
    }
}

void drawUncertaintyMap(Surface& map, const ResultDose& dose, const ResultDose& standardErrors,
                        int plane, double topFraction)
{
    for (int z = 1; z <= ResultDose::depthCells; ++z) {
        for (int x = 1; x <= ResultDose::lateralCells; ++x) {
            const auto relative = relativeStandardError(dose, standardErrors, x, plane, z);
            // A cell without dose gets 0, which doseColour paints white.
            const Rgb colour = doseColour(relative ? *relative : 0, topFraction);
            map.point(x, -z, colour);
            map.point(-x, -z, colour);
            map.point(x, z, colour);
            map.point(-x, z, colour);
        }
    }
}

void drawAxialMaps(Surface& primary, Surface& scattered, Surface& total,
                   const ResultDose& dose, int plane, double topFraction)
{
    // Component 0 is the total, 1 the primary and 2 the scattered dose.
    drawDoseMap(total, dose, 0, plane, topFraction);
    drawDoseMap(primary, dose, 1, plane, topFraction);
    drawDoseMap(scattered, dose, 2, plane, topFraction);
}

void drawPhantomOutlines(Surface& primary, Surface& scattered, Surface& total,
                         double phantomA, double phantomB)
{
    for (Surface* map : {&primary, &scattered, &total}) {
        // a and b are in cm, so 5a is half the straight length in mm: a = 20 gives 100.
        drawOutline(*map, 5 * phantomA, 5 * phantomB);
    }
}

void drawSagittalMap(Surface& sagittal, const ResultDose& dose, double phantomB,
                     double topFraction)
{
    for (int y = 1; y <= ResultDose::planes; ++y) {
        for (int z = 1; z <= ResultDose::depthCells; ++z) {
            const Rgb colour = doseColour(dose(0, 1, y, z), topFraction);
            // Plane y covers 5y - 5 .. 5y along the body axis: plane 1 spans 0..5 and its mirror
            // 0..-5.
            sagittal.line(5 * y - 5, z, 5 * y, z, colour);
            sagittal.line(5 * y - 5, -z, 5 * y, -z, colour);
            sagittal.line(5 - 5 * y, z, -5 * y, z, colour);
            sagittal.line(5 - 5 * y, -z, -5 * y, -z, colour);
        }
    }
    // With b = 20 cm the frame sits at +-101, one unit outside the phantom's thickness. Its x ends
    // of +-201 lie one unit beyond the 400 mm phantom's ends.
    const double halfHeight = 5 * phantomB + 1;
    sagittal.rectangle(-201, halfHeight, 201, -halfHeight, sagittal.foreColour());
}
