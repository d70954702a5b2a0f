#pragma once
// The spectrum data file made by the spectrum program, and the front end's copy of it.
//
// Layout after the free comment line: items separated by commas or line ends, in this order:
// N; a label; N+1 distances (cm at the rotation centre); a label; N+1 values not used; a label;
// N+1 filtration path lengths (mm Al); then 300 groups of an energy (discarded) and the
// fluences of directions 0..N in that bin. Whatever follows the last group is ignored.

#include "local_error.h"

#include <array>
#include <string>

struct SpectrumData {
    static constexpr int maxLastDirection = 25;
    static constexpr int directionCapacity = maxLastDirection + 1;
    static constexpr int binCount = 300; // bin e is the energy 0.5 e keV

    std::string spectrumComment; // the first line, as UTF-8
    int lastDirection = 0;       // N: directions 0..N
    std::array<double, directionCapacity> directionDistance{};
    std::array<double, directionCapacity> filterPathLength{};
    // directionFluence[i][e], e = 1..300 (element 0 unused)
    std::array<std::array<double, binCount + 1>, directionCapacity> directionFluence{};
    double fluenceMax = 0; // largest fluence of direction 0: the scale of every curve
};

// A spectrum file that cannot be used; the message names the file and, where it can, the
// line and item.
class SpectrumFileError : public LocalError {
public:
    using LocalError::LocalError;
};

// Reads the whole file into a new value. Throws SpectrumFileError when the file cannot be
// opened, ends early, holds an item that is no finite number where a number belongs, gives N
// outside 0..25 or not whole, has a filtration profile that does not start at distance 0 or
// whose distances do not increase, a distance or filtration that joken.dat's columns cannot
// hold, a negative fluence, or a direction-0 fluence whose sum is not positive. The messages
// are shown in the set-up window's language.
SpectrumData readSpectrumFile(const std::string& path);

// The first line only (for showing the comment when a file is chosen). Throws
// SpectrumFileError when the file cannot be opened or is empty.
std::string readSpectrumComment(const std::string& path);
