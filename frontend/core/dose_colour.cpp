#include "dose_colour.h"

#include <cmath>

int doseLevel(double doseFraction, double topFraction)
{
    const double percent = 100 * doseFraction;
    // With the default top of 1 this is Int((100 - p) * 255 / 100), bit for bit, as always.
    const double top = 100 * topFraction;
    const double level = std::floor((top - percent) * 255 / top);
    if (!(level > 0)) {
        return 0; // also a NaN, which no reader lets through
    }
    return level > 255 ? 255 : static_cast<int>(level);
}

Rgb doseColour(double doseFraction, double topFraction)
{
    const auto level = static_cast<std::uint8_t>(doseLevel(doseFraction, topFraction));
    return {255, level, level};
}
