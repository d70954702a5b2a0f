#include "run_checks.h"

#include "engine_constants.h"
#include "interaction_data.h"
#include "io_error.h"
#include "run_conditions.h"
#include "run_limits.h"

#include <cmath>
#include <cstdio>

namespace orvcalc {

using orvell::throwReadError;

namespace limits = orvell::limits;

namespace {

std::string shown(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

struct Checker {
    const std::string& fileName;

    void require(bool holds, int line, const std::string& expected, double found) const
    {
        if (!holds) throwReadError(fileName, line, expected + ", found " + shown(found));
    }
    // lower < value <= upper (or lower <= value when `lowerIncluded`), and finite. The upper
    // limit is compared as a float, as the value was read (999.9 reads as 999.900024).
    void requireWithin(float value, double lower, bool lowerIncluded, double upper, int line,
                       const std::string& what) const
    {
        const double v = value;
        const bool aboveLower = lowerIncluded ? v >= lower : v > lower;
        require(std::isfinite(v) && aboveLower && value <= static_cast<float>(upper), line,
                what + (lowerIncluded ? " from " : " above ") + shown(lower) +
                    (lowerIncluded ? " to " : " up to ") + shown(upper),
                v);
    }
};

void checkGeometry(const RunConditions& c, const Checker& check)
{
    const RunConditions::RecordLines& at = c.lines;
    const double most = limits::maxGeometryValue;
    check.requireWithin(c.beamSizeRotation, 0, false, most, at.beamSizeRotation,
                        "a beam size in the rotation direction in cm");
    check.requireWithin(c.beamSizeBodyAxis, 0, false, most, at.beamSizeBodyAxis,
                        "a beam size along the body axis in cm");
    check.requireWithin(c.phantomFlatLength, 0, true, most, at.phantomFlatLength,
                        "a phantom flat length a in cm");
    check.requireWithin(c.phantomThickness, 0, false, most, at.phantomThickness,
                        "a phantom thickness b in cm");
    // The focal spot must lie outside the phantom, far enough for the entry rules to hold.
    const double closest =
        limits::minimumSourceAxisDistance(c.phantomFlatLength, c.phantomThickness);
    check.requireWithin(c.sourceAxisDistance, closest, false, most, at.sourceAxisDistance,
                        "a source-axis distance in cm (the focal spot clear of the " +
                            shown(c.phantomFlatLength) + " x " + shown(c.phantomThickness) +
                            " cm phantom)");
}

void checkProfile(const RunConditions& c, const InteractionData& data, const Checker& check)
{
    const int points = c.filterPointCount + 1; // as written in the file
    for (int k = 1; k <= points; ++k) {
        const int line = c.lines.filterPoint[k];
        const std::string point = "filter profile point " + std::to_string(k - 1);
        const double distance = c.filterDistance[k];
        if (k == 1)
            check.require(distance == 0.0, line,
                          point + " at distance 0 (the central ray), as a profile starts there",
                          distance);
        else
            check.require(distance > c.filterDistance[k - 1], line,
                          point + " at a distance beyond the previous point's " +
                              shown(c.filterDistance[k - 1]) + " cm",
                          distance);
        check.requireWithin(c.filterDistance[k], 0, true, limits::maxFilterDistance, line,
                            point + " distance in cm");
        check.requireWithin(c.filterThickness[k], 0, true, limits::maxFilterThicknessCm, line,
                            point + " filtration in cm of aluminium");
    }

    // The weight exp(-(excess * mu_f)) is largest where the excess over the central ray is most
    // negative, which is at a profile point (the path is interpolated linearly between them),
    // and at the emitted energy where the filter attenuates most.
    for (int k = 2; k <= points; ++k) {
        const double excess =
            static_cast<double>(c.filterThickness[k]) - c.filterThickness[1];
        if (!(excess < 0.0)) continue;
        for (int bin = firstEmittedBin; bin <= RunConditions::binCount; ++bin) {
            if (!(c.spectrumFluence[bin] > 0.0f)) continue;
            const double exponent = -(excess * data.filterAttenuation[bin]);
            if (exponent > std::log(limits::maxBowtieWeight))
                check.require(false, c.lines.filterPoint[k],
                              "filter profile point " + std::to_string(k - 1) +
                                  " no thinner than the central ray's " +
                                  shown(c.filterThickness[1]) + " cm by more than " +
                                  shown(std::log(limits::maxBowtieWeight) /
                                        data.filterAttenuation[bin]) +
                                  " cm (the photons of " + shown(binEnergy(bin)) +
                                  " keV would carry weights above 1E+06); its filtration is",
                              c.filterThickness[k]);
        }
    }
}

void checkSpectrum(const RunConditions& c, const Checker& check)
{
    double sum = 0;
    for (int bin = 1; bin <= RunConditions::binCount; ++bin) {
        const double value = c.spectrumFluence[bin];
        check.require(std::isfinite(value) && value >= 0.0, c.lines.spectrumBin[bin],
                      "a finite fluence of at least 0 in spectrum bin " + std::to_string(bin),
                      value);
        sum += value;
    }
    // With no negative value the sum is positive unless every bin is 0, which the deriving of
    // the run quantities reports as an empty spectrum; it must also be a finite float.
    check.require(std::isfinite(static_cast<float>(sum)), c.lines.spectrumBin[RunConditions::binCount],
                  "a spectrum whose fluences add up to a finite sum", sum);
}

} // namespace

void checkRunConditions(const RunConditions& c, const InteractionData& data,
                        const std::string& fileName)
{
    const Checker check{fileName};
    const std::string nameProblem = limits::resultNameProblem(c.resultFileName);
    if (!nameProblem.empty())
        throwReadError(fileName, c.lines.resultFileName, "a usable result file name: " + nameProblem);
    checkGeometry(c, check);
    check.requireWithin(c.historyCount, limits::minHistoryCount, true, limits::maxHistoryCount,
                        c.lines.historyCount, "a history count");
    checkSpectrum(c, check);
    checkProfile(c, data, check);
}

} // namespace orvcalc
