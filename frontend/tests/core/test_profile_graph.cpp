// The lateral profile graph: frame and grid from the phantom's half-width, labels, and the
// three curves along the row next to the centre line.

#include "profile_graph.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using Kind = SurfaceCall::Kind;

namespace {

// Collects the x of the vertical grid lines: grey lines (palette colour 8) whose ends share an x
// that is not negative. signbit also rules out -0.0, so each x of the right half appears once.
std::vector<double> verticalGridLines(const RecordingSurface& profile)
{
    std::vector<double> xs;
    for (const auto& call : profile.ofKind(Kind::Line)) {
        if (call.colour == paletteColour(8) && call.x1 == call.x2 && !std::signbit(call.x1)) {
            xs.push_back(call.x1);
        }
    }
    return xs;
}

// The curve of one colour on one side: its first point and the end of every line.
std::vector<std::pair<double, double>> curve(const RecordingSurface& profile, Rgb colour, int side)
{
    std::vector<std::pair<double, double>> points;
    for (const auto& call : profile.calls) {
        if (call.colour != colour || call.lineWidth != 2) {
            continue;
        }
        // Each half of a curve starts with a Point at its first cell and continues with Lines, so
        // a curve over n cells yields n points. A side of 1 or -1 picks the half by the sign of x.
        if (call.kind == Kind::Point && call.x1 * side > 0) {
            points.emplace_back(call.x1, call.y1);
        } else if (call.kind == Kind::Line && call.x2 * side > 0) {
            points.emplace_back(call.x2, call.y2);
        }
    }
    return points;
}

} // namespace

TEST(ProfileGraph, FrameGridAndLabelsOfATwentyByTwentyPhantom)
{
    ResultDose dose;
    RecordingSurface profile;
    // The returned half-width is 5a + 5b mm: 100 + 100 = 200 here, 150 for b = 10, 152.5 for b =
    // 10.5, and 250 for a = 30.
    EXPECT_EQ(drawProfileGraph(profile, dose, 1, 20, 20), 200.0);
    EXPECT_EQ(profileHalfWidth(20, 20), 200.0);

    ASSERT_EQ(profile.calls.front().kind, Kind::LineWidth);
    EXPECT_EQ(profile.calls.front().lineWidth, 1);
    const auto frames = profile.ofKind(Kind::Rectangle);
    // The frame spans -w..w across and 0..200 up, with 200 standing for 100 %. It is drawn first
    // at width 1 and again at width 2 as the very last call.
    ASSERT_EQ(frames.size(), 2u);
    for (const auto& frame : frames) {
        EXPECT_EQ(std::tie(frame.x1, frame.y1, frame.x2, frame.y2),
                  std::make_tuple(-200.0, 0.0, 200.0, 200.0));
    }
    EXPECT_EQ(frames[0].lineWidth, 1);
    EXPECT_EQ(frames[1].lineWidth, 2); // redrawn over the curves' ends
    EXPECT_EQ(profile.calls.back().kind, Kind::Rectangle);

    std::vector<double> expected;
    for (int i = 0; i <= 200; i += 10) {
        expected.push_back(i);
    }
    EXPECT_EQ(verticalGridLines(profile), expected);

    // Grey lines at 20, 40 .. 180, then the 50 % line in the fore colour over the grey one.
    std::vector<std::pair<double, Rgb>> horizontal;
    for (const auto& call : profile.ofKind(Kind::Line)) {
        // The horizontal grid lines span the whole frame, one every 10 % (20 units). The 50 % line
        // at 100 is drawn again in the fore colour after the grey ones.
        if (call.y1 == call.y2 && call.x1 == -200 && call.x2 == 200) {
            horizontal.emplace_back(call.y1, call.colour);
        }
    }
    std::vector<std::pair<double, Rgb>> expectedHorizontal;
    for (int j = 20; j <= 180; j += 20) {
        expectedHorizontal.emplace_back(j, paletteColour(8));
    }
    expectedHorizontal.emplace_back(100, profile.foreColour());
    EXPECT_EQ(horizontal, expectedHorizontal);

    // The frame fills the picture (x -203..202): the labels beyond its ends are moved inside
    // so they can be read (6 units a character).
    const auto texts = profile.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 6u);
    // The labels are the x axis's 0 and its two ends, then the y axis's 100, 50 and 0. At 6 units
    // a character, the right-hand labels end exactly at 202 (178 + 24, 184 + 18, 196 + 6).
    const std::tuple<double, double, std::string> labels[6] = {
        {-3, -5, "0"},     {178, -5, " 200"}, {-203, -5, " 200"},
        {184, 210, "100"}, {184, 110, " 50"}, {196, 10, "0"},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::tie(texts[i].x1, texts[i].y1, texts[i].text), labels[i]);
    }
}

TEST(ProfileGraph, LabelsStayWhereTheyFitAndShowMilligray)
{
    ResultDose dose;
    RecordingSurface percent;
    drawProfileGraph(percent, dose, 1, 20, 10); // w = 150: room on both sides
    std::vector<std::tuple<double, double, std::string>> placed;
    for (const auto& call : percent.ofKind(Kind::Text))
        placed.emplace_back(call.x1, call.y1, call.text);
    EXPECT_EQ(placed, (std::vector<std::tuple<double, double, std::string>>{
                          {-3, -5, "0"}, {130, -5, " 150"}, {-160, -5, " 150"},
                          {152, 210, "100"}, {152, 110, " 50"}, {155, 10, "0"}}));

    RecordingSurface milligray;
    // With milligray(12.5), 100 % maps to 12.5 mGy, so the 50 % label is 6.25, written with one
    // decimal as 6.3.
    drawProfileGraph(milligray, dose, 1, 20, 10, DoseUnit::milligray(12.5));
    const auto texts = milligray.texts();
    EXPECT_EQ(texts[3], "12.5");
    EXPECT_EQ(texts[4], "6.3");
}

TEST(ProfileGraph, DamagedHeadersAndHugeDosesStayDrawable)
{
    ResultDose dose;
    // A huge total in the drawn plane, and half-widths ranging from -1e300 to 1e300, must still
    // give point and line ordinates within ±1e4.
    dose(0, 1, 1, 1) = 1e99;
    for (double a : {-1e300, 1e300, -40.0}) {
        SCOPED_TRACE(a);
        RecordingSurface profile;
        drawProfileGraph(profile, dose, 1, a, 20);
        for (const auto& call : profile.calls) {
            if (call.kind == Kind::Point || call.kind == Kind::Line) {
                EXPECT_LE(std::fabs(call.y1), 1e4);
                EXPECT_LE(std::fabs(call.y2), 1e4);
            }
        }
    }
}

TEST(ProfileGraph, AllZeroDoseLiesOnTheBottomEdge)
{
    ResultDose dose;
    RecordingSurface profile;
    drawProfileGraph(profile, dose, 1, 20, 20);
    // Palette colours 9, 12 and 0 carry the scattered, primary and total curves. An empty dose
    // puts all 200 points of each half at y = 0.
    for (Rgb colour : {paletteColour(9), paletteColour(12), paletteColour(0)}) {
        for (int side : {1, -1}) {
            const auto points = curve(profile, colour, side);
            ASSERT_EQ(points.size(), 200u);
            for (const auto& [x, y] : points) {
                EXPECT_EQ(y, 0.0);
            }
        }
    }
}

TEST(ProfileGraph, CurvesFollowTheCentreRowOfThePlane)
{
    ResultDose dose;
    for (int x = 1; x <= 200; ++x) {
        // Only plane y = 3, row z = 1 is drawn, so the 1s in row z = 2 and in plane 4 must not
        // appear. A scattered dose of 0.001 i is 0.1 i %, drawn at 0.2 i at 2 units per percent,
        // which gives the slopes 0.2, 0.8 and 1.0.
        dose(1, x, 3, 1) = 0.004 * x;
        dose(2, x, 3, 1) = 0.001 * x;
        dose(0, x, 3, 1) = 0.005 * x;
        dose(0, x, 3, 2) = 1; // not the centre row
        dose(0, x, 4, 1) = 1; // another plane
    }
    struct Case {
        double a, b, halfWidth;
        int lastCell;
    };
    // The curves cover cells 1 up to the whole part of w, capped at the grid's 200 cells: 152
    // cells for w = 152.5, and 200 for w = 250.
    const Case cases[] = {
        {20, 10.5, 152.5, 152}, // w not whole: the curves end at the last whole mm
        {20, 20, 200, 200},
        {30, 20, 250, 200}, // wider than the grid: the curves stop at its last cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfWidth);
        RecordingSurface profile;
        EXPECT_EQ(drawProfileGraph(profile, dose, 3, c.a, c.b), c.halfWidth);
        if (c.halfWidth < 200) {
            std::vector<double> expected;
            for (int i = 0; i <= 150; i += 10) {
                expected.push_back(i);
            }
            // Vertical grid lines run every 10 mm, from 0 to 150 when w = 152.5.
            EXPECT_EQ(verticalGridLines(profile), expected);
        }
        const struct {
            Rgb colour;
            double slope;
        } curves[3] = {{paletteColour(9), 0.2}, {paletteColour(12), 0.8}, {paletteColour(0), 1.0}};
        for (const auto& expectedCurve : curves) {
            for (int side : {1, -1}) {
                const auto points = curve(profile, expectedCurve.colour, side);
                ASSERT_EQ(points.size(), static_cast<std::size_t>(c.lastCell));
                for (int i = 1; i <= c.lastCell; ++i) {
                    // Cell i is plotted at x = ±i mm, its outer edge, with an ordinate of slope
                    // times i.
                    EXPECT_EQ(points[i - 1].first, side * i);
                    EXPECT_NEAR(points[i - 1].second, expectedCurve.slope * i, 1e-9);
                }
            }
        }
        // Order: scattered, primary, total on the right half, then the same on the left.
        std::vector<Rgb> order;
        // A Point starts each curve, so the six Point calls give the order in which the curves are
        // drawn.
        for (const auto& call : profile.ofKind(Kind::Point)) {
            order.push_back(call.colour);
        }
        EXPECT_EQ(order, (std::vector<Rgb>{paletteColour(9), paletteColour(12), paletteColour(0),
                                           paletteColour(9), paletteColour(12),
                                           paletteColour(0)}));
    }
}
