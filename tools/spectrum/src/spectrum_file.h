#pragma once
// The spectrum data file the set-up window reads: a comment line, then comma- or line-separated
// items in a fixed order: N; a label and N + 1 distances at the rotation centre (cm); a label
// and N + 1 fan angles (degrees); a label and N + 1 filtration path lengths (mm Al); then 300
// groups of an energy (keV) and the N + 1 directions' fluences in that bin.

#include "energy_bins.h"
#include "spectrum_data.h"

#include <string>
#include <vector>

constexpr int maxLastDirection = SpectrumData::maxLastDirection;

struct SpectrumFileContent {
    std::string comment;
    int lastDirection = 0; // N: directions 0 to N
    std::vector<double> distanceCm;
    std::vector<double> fanAngleDeg;
    std::vector<double> pathMmAl;
    std::vector<BinValues> fluence; // [direction]
};

// Writes the file with CR LF line ends, under a temporary name renamed into place, so an
// existing file is replaced only by a complete one. Throws IoError on failure, and, writing
// nothing, for a value that is not a finite number.
void writeSpectrumFileContent(const std::string& fileName, const SpectrumFileContent& content);

// The generator reads what it wrote with the set-up window's own reader (readSpectrumFile),
// so it checks its files exactly as the window will. This gives one direction's fluences of
// what was read in the generator's bin order.
BinValues directionFluence(const SpectrumData& data, int direction);
