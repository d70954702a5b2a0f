/*
 * Reads a run's conditions from a file in the joken.dat layout, record by record, and derives the
 * quantities the engine uses from them. readRunConditions fills the raw fields and records the
 * line of each value so later messages can name it. deriveQuantities must then run on that result,
 * because it uses those raw fields and normalises the spectrum in place.
 */
#include "run_conditions.h"

#include "engine_constants.h"
#include "io_error.h"
#include "text_layout.h"

#include <cmath>

namespace orvcalc {

using orvell::FixedRecord;
using orvell::IoError;
using orvell::TextInput;
using orvell::throwReadError;

namespace {

float toFloat(double value) { return static_cast<float>(value); }

// Only trailing blanks are removed; an empty or all-blank record gives an empty string.
std::string trimmedRight(std::string_view text)
{
    std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

} // namespace

RunConditions readRunConditions(const std::string& fileName)
{
    RunConditions c;
    TextInput in(fileName);

    c.spectrumName = FixedRecord(in, in.nextRecord("the spectrum file name")).text(30);
    // The whole record: a 30-character field would cut a long name's ".orv2" extension.
    c.resultFileName = trimmedRight(in.nextRecord("the result file name"));
    // The line number is taken right after each record is read, so it is the line that record came
    // from.
    c.lines.resultFileName = in.lineNumber();

    const auto readReal = [&in](float& value, int& line, const char* what) {
        value = in.readFreeReal(what);
        line = in.lineNumber();
    };
    readReal(c.sourceAxisDistance, c.lines.sourceAxisDistance, "the source-axis distance");
    readReal(c.beamSizeRotation, c.lines.beamSizeRotation, "the beam size in the rotation direction");
    readReal(c.beamSizeBodyAxis, c.lines.beamSizeBodyAxis, "the beam size along the body axis");
    readReal(c.phantomFlatLength, c.lines.phantomFlatLength, "the phantom flat length");
    readReal(c.phantomThickness, c.lines.phantomThickness, "the phantom thickness");
    readReal(c.historyCount, c.lines.historyCount, "the history count");
    c.filterPointCount = in.readFreeInteger("the filter point count");
    c.lines.filterPointCount = in.lineNumber();
    // A count outside 0 to 25 would run past the profile arrays, which hold 25 points plus the two
    // extra ones.
    if (c.filterPointCount < 0 || c.filterPointCount > RunConditions::maxFilterPointCount)
        throwReadError(fileName, in.lineNumber(),
                       "a filter point count from 0 to 25, found " +
                           std::to_string(c.filterPointCount));

    const int n = c.filterPointCount;
    // A count N means N + 1 points, stored in elements 1 to N + 1 and numbered 0 to N in messages;
    // N = 3 reads four records.
    for (int i = 1; i <= n + 1; ++i) {
        std::string what = "filter profile point " + std::to_string(i - 1);
        FixedRecord record(in, in.nextRecord(what));
        c.filterDistance[i] = record.real(5, 1, what + " distance (F5.1)");
        record.requireFieldEnd(what + " distance (F5.1)");
        c.filterThickness[i] = record.real(9, 4, what + " thickness (F9.4)");
        record.requireFieldEnd(what + " thickness (F9.4)");
        c.lines.filterPoint[i] = in.lineNumber();
    }
    // A point 5 cm beyond the last one with the same thickness keeps interpolation flat past the
    // profile's end; a last distance of 20.0 puts point N + 2 at 25.0.
    c.filterDistance[n + 2] = toFloat(static_cast<double>(c.filterDistance[n + 1]) + 5.0);
    c.filterThickness[n + 2] = c.filterThickness[n + 1];

    for (int i = 1; i <= RunConditions::binCount; ++i) {
        // Both numbers of a bin line are read, but only the fluence is kept.
        std::vector<float> pair =
            in.readFreeReals(2, "the energy and fluence of spectrum bin " + std::to_string(i));
        c.spectrumFluence[i] = pair[1];
        c.lines.spectrumBin[i] = in.lineNumber();
    }
    return c;
}

void deriveQuantities(RunConditions& c, const std::string& fileName)
{
    c.phantomHalfFlatLength = toFloat(0.5 * c.phantomFlatLength);
    c.phantomRadius = toFloat(0.5 * c.phantomThickness);

    // Scans down from the top bin for the last positive fluence; a zero or NaN counts as not
    // positive.
    int k = RunConditions::binCount;
    while (k >= 1 && !(c.spectrumFluence[k] > 0.0f)) --k;
    if (k < 1)
        throw IoError("read error: " + fileName +
                      ": the spectrum is empty: no bin from 1 to 300 has a positive fluence");
    // One bin above the last positive one, but never beyond the 300 existing bins.
    c.topEnergyBin = std::min(k + 1, RunConditions::binCount);

    // The sum is rounded to float after each addition, and each fluence is divided by it: fluences
    // 1 and 3 give a sum of 4 and shares 0.25 and 0.75.
    float sum = 0.0f;
    for (int i = 1; i <= RunConditions::binCount; ++i)
        sum = toFloat(static_cast<double>(sum) + c.spectrumFluence[i]);
    c.spectrumSum = sum;
    for (int i = 1; i <= RunConditions::binCount; ++i)
        c.spectrumFluence[i] = toFloat(static_cast<double>(c.spectrumFluence[i]) / sum);

    c.halfBeamSizeRotation = toFloat(0.5 * c.beamSizeRotation);
    c.halfBeamSizeBodyAxis = toFloat(0.5 * c.beamSizeBodyAxis);
    // The full fan angle is 2 atan(half beam / D) and the cone's half angle is atan(half beam /
    // D); a 10 cm beam at D = 50 cm gives a fan angle of 2 atan(0.1), about 0.199 rad.
    c.fullFanAngle = toFloat(
        2.0 * std::atan(static_cast<double>(c.halfBeamSizeRotation) / c.sourceAxisDistance));
    c.halfConeAngle =
        toFloat(std::atan(static_cast<double>(c.halfBeamSizeBodyAxis) / c.sourceAxisDistance));
    // The phantom's half length comes from the engine constant, not from the file.
    c.phantomHalfLength = orvcalc::phantomHalfLength;
}

} // namespace orvcalc
