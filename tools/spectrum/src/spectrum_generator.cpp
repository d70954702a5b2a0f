/*
 * Builds the spectrum file content from the TASMIP table, aluminium attenuation per cm and the
 * user's settings. The base spectrum is taken once. Then each direction gets its distance, fan
 * angle and path, and the base spectrum attenuated over that path. commentLine records the
 * settings in the file's first line.
 */
#include "spectrum_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

std::string commentLine(const SpectrumSettings& s)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "Tungsten anode %g kV (TASMIP model%s), added filtration %g mm Al, %s, "
                  "SAD %g cm, N = %d; fluence in photons/mm² per mAs at 1 m per 0.5 keV bin",
                  s.kV, s.rowReading == TasmipRowReading::centred ? ", rows read as centred bins" : "",
                  s.addedAluminiumMm, s.bowtieDescription.c_str(), s.sadCm, s.lastDirection);
    return text;
}

} // namespace

SpectrumFileContent generateSpectrumFile(const TasmipTable& table, const BinValues& aluminiumPerCm,
                                         const SpectrumSettings& s)
{
    const BinValues base = tasmipSpectrum(table, s.kV, s.rowReading);
    SpectrumFileContent c;
    c.comment = commentLine(s);
    c.lastDirection = s.lastDirection;
    for (int i = 0; i <= s.lastDirection; ++i) {
        // Directions are evenly spaced. N = 0 gives a single direction at 0 cm and avoids dividing
        // by zero; with 20 cm and N = 20, direction 5 lies at 5 cm.
        double distance = s.lastDirection == 0 ? 0.0 : s.maxDistanceCm * i / s.lastDirection;
        c.distanceCm.push_back(distance);
        // Converted to degrees: 20 cm at an SAD of 60 cm gives atan(1/3), about 18.43 degrees.
        c.fanAngleDeg.push_back(std::atan(distance / s.sadCm) * 180.0 / std::numbers::pi);
        c.pathMmAl.push_back(s.addedAluminiumMm + s.bowtiePathMmAl(distance));
    }

    const double largest = *std::max_element(base.begin(), base.end());
    for (int i = 0; i <= s.lastDirection; ++i) {
        BinValues direction{};
        for (int bin = 0; bin < binCount; ++bin) {
            // aluminiumPerCm is per cm and the path is in mm, hence the factor 0.1.
            double value = base[bin] * std::exp(-aluminiumPerCm[bin] * 0.1 * c.pathMmAl[i]);
            // The cut-off is relative to the unfiltered base spectrum's largest bin, not to this
            // direction's own largest.
            direction[bin] = value < 1e-10 * largest ? 0.0 : value;
        }
        c.fluence.push_back(direction);
    }
    return c;
}
