#pragma once
// The checks the engine makes of a run's conditions before its banner. The front end makes the
// same checks before it writes joken.dat; the engine repeats them because the file may come
// from elsewhere, and a value outside them would give a plainly wrong dose, a result the
// results window cannot read, a capped run or one that never ends.

#include <string>

namespace orvcalc {

struct InteractionData;
struct RunConditions;

// Throws IoError (read error naming `fileName` and the line of the offending value) for:
// a result name that is no plain file name or names an input file; geometry that is not a
// finite number within the limits (positive sizes, a source-axis distance that clears the
// phantom); a history count that is not finite or not within 1 to 10^10; a filtration profile
// that does not start at distance 0, whose distances do not increase, whose values do not fit
// the file's columns, or whose off-axis filtration falls so far below the central ray's that a
// photon would carry a weight above 10^6; a spectrum with a negative or non-finite value or a
// sum too large for a float.
void checkRunConditions(const RunConditions& conditions, const InteractionData& data,
                        const std::string& fileName);

} // namespace orvcalc
