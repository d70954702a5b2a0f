#pragma once
// The values a run may have, checked alike by the set-up window before it writes joken.dat and
// by the engine before its banner. Each limit keeps the run within what the conditions file,
// the result header and the simulation can represent, so no run is silently capped, misread
// or mislabelled.

#include <string>
#include <string_view>

namespace orvell::limits {

// The history count. Above this, one energy bin of a single-energy spectrum would need more
// photons per stage than a 32-bit count holds (9 x (2^31 - 1) = 1.93e10).
inline constexpr double maxHistoryCount = 1.0e10;
inline constexpr double minHistoryCount = 1.0;

// Geometry in cm. The result header writes each value in five characters with one decimal.
inline constexpr double maxGeometryValue = 999.9;

// The set-up window's rules for the beam size at the rotation centre, in cm.
inline constexpr double minBeamSizeRotation = 10.0;
inline constexpr double minBeamSizeBodyAxis = 1.0;

// The dose grid: 20 cm laterally and 10 cm across the thickness from the centre. Larger
// phantoms run, but the dose beyond the grid is not recorded (a warning, not a refusal).
inline constexpr double gridHalfWidth = 20.0;     // cm, compared with a/2 + b/2
inline constexpr double gridHalfThickness = 10.0; // cm, compared with b/2

// The closest source-axis distance the entry-point rules handle: the focal spot must lie
// outside the circle through the corners (+-(a/2 + b/2), +-b/2) of the box around the
// phantom's cross-section. Then a tube position level with the rounded end (|S_z| <= b/2) is
// always beyond the end's outermost point, and every ray meets the phantom where the rules
// look for it. Closer sources place rays centimetres off, or inside the phantom.
double minimumSourceAxisDistance(double flatLength, double thickness);
inline bool sourceOutsidePhantom(double sourceAxisDistance, double flatLength, double thickness)
{
    return sourceAxisDistance > minimumSourceAxisDistance(flatLength, thickness);
}

// The filtration profile as joken.dat carries it: distances in five characters with one
// decimal, thicknesses (cm) in nine characters with four decimals.
inline constexpr double maxFilterDistance = 999.9;     // cm
inline constexpr double maxFilterThicknessCm = 99.9999; // cm of aluminium (999.999 mm)

// The largest bowtie weight a photon may carry: a profile whose off-axis filtration falls so
// far below the central ray's is no bowtie filter, and its weights would swamp the dose.
inline constexpr double maxBowtieWeight = 1.0e6;

// The files a run reads; a result must not be written over one of them.
inline constexpr std::string_view inputFileNames[] = {"joken.dat", "ICRUSoft.dat", "AirMUtr.dat",
                                                      "Mus.dat"};

// Why `fileName` (the result file's name, extension included) cannot be used, or an empty
// string when it can: it must be a plain, non-empty file name in the working directory, with
// no directory part, and not the name of an input file.
std::string resultNameProblem(std::string_view fileName);

} // namespace orvell::limits
