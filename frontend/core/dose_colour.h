#pragma once
// Colour of a dose on the maps and the colour scale: white at 0 %, red at 100 % and above.

#include "surface.h"

// Level L = Int((T - p) * 255 / T) for p = 100 * dose and the scale's top T = 100 * top
// (100 % by default), rounded down and kept in 0..255 (a negative dose, which no run
// produces, is shown white rather than wrapping; a dose beyond the top is red).
int doseLevel(double doseFraction, double topFraction = 1.0);

// RGB(255, L, L).
Rgb doseColour(double doseFraction, double topFraction = 1.0);
