/*
 * Gives the extra aluminium path a bowtie filter adds to a ray, from the ray's distance from the
 * centre at the rotation centre. The path comes either from a water-compensator model, with two
 * fixed presets, or from a user's point table read from a text file and interpolated linearly. The
 * table reader throws on any malformed, negative or out-of-order point.
 */
#include "bowtie_profile.h"

#include "io_error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using orvell::throwOpenError;
using orvell::throwReadError;

const WaterCompensator& bodyBowtie()
{
    static const WaterCompensator bowtie{"body", 32.0, 30.0};
    return bowtie;
}

const WaterCompensator& headBowtie()
{
    static const WaterCompensator bowtie{"head", 16.0, 20.0};
    return bowtie;
}

double compensatorPathMmAl(const WaterCompensator& bowtie, double distanceCm, double sadCm)
{
    const double radiusMm = 5.0 * bowtie.diameterCm;
    // passMm is the perpendicular distance in mm from the rotation centre to the ray through the
    // focus at distance d. Example for body, SAD 60, d 20: 10*20*60/sqrt(4000) is about 189.7 mm,
    // beyond the 160 mm radius, so the 30 mm cap is returned.
    const double passMm = 10.0 * distanceCm * sadCm / std::sqrt(sadCm * sadCm + distanceCm * distanceCm);
    if (passMm >= radiusMm) return bowtie.capMmAl;
    const double chordMm = 2.0 * std::sqrt(radiusMm * radiusMm - passMm * passMm);
    // The water that the cylinder's chord misses (2R minus the chord, 0 at the centre) is
    // converted to aluminium and capped.
    return std::min(waterToAluminium * (2.0 * radiusMm - chordMm), bowtie.capMmAl);
}

TabulatedBowtie readTabulatedBowtie(const std::string& fileName)
{
    std::ifstream in(fileName);
    if (!in) throwOpenError(fileName, "cannot open the bowtie profile");
    TabulatedBowtie bowtie;
    std::string line;
    int lineNumber = 0;
    const std::string expected = "a point \"distance_cm path_mm_Al\"";
    while (std::getline(in, line)) {
        ++lineNumber;
        // CR is stripped and commas become spaces, so CRLF files and comma-separated points read
        // alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        std::string first, second, extra;
        fields >> first;
        if (first.empty() || first[0] == '#') continue;
        fields >> second >> extra;
        char* end = nullptr;
        double distance = std::strtod(first.c_str(), &end);
        bool good = *end == '\0';
        double path = std::strtod(second.c_str(), &end);
        // strtod of an empty token still ends on '\0', so the emptiness check is what rejects a
        // line holding one number; a third token is also rejected.
        good = good && !second.empty() && *end == '\0' && extra.empty();
        if (!good || !std::isfinite(distance) || !std::isfinite(path))
            throwReadError(fileName, lineNumber, expected);
        if (distance < 0 || path < 0)
            throwReadError(fileName, lineNumber, expected + " with values of 0 or more");
        if (!bowtie.distanceCm.empty() && distance <= bowtie.distanceCm.back())
            throwReadError(fileName, lineNumber, "a distance above the previous point's");
        bowtie.distanceCm.push_back(distance);
        bowtie.pathMmAl.push_back(path);
    }
    // Every line may have been a comment, so an empty table is reported one line past the end.
    if (bowtie.distanceCm.empty()) throwReadError(fileName, lineNumber + 1, expected);
    return bowtie;
}

// Needs at least one point, which readTabulatedBowtie guarantees. Values stay constant beyond
// either end. Example: points (0, 0) and (10, 5) give 2 mm at d 4.
double tabulatedPathMmAl(const TabulatedBowtie& bowtie, double distanceCm)
{
    const auto& d = bowtie.distanceCm;
    const auto& p = bowtie.pathMmAl;
    if (distanceCm <= d.front()) return p.front();
    for (std::size_t i = 1; i < d.size(); ++i)
        if (distanceCm <= d[i])
            return p[i - 1] + (distanceCm - d[i - 1]) / (d[i] - d[i - 1]) * (p[i] - p[i - 1]);
    return p.back();
}
