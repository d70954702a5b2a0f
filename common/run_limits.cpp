/*
 * Derives the closest allowed source-axis distance from the phantom's size and checks a result
 * file name against the run's rules.
 */
#include "run_limits.h"

#include <cmath>

namespace orvell::limits {

double minimumSourceAxisDistance(double flatLength, double thickness)
{
    const double halfWidth = 0.5 * flatLength + 0.5 * thickness;
    const double halfThickness = 0.5 * thickness;
    // For a flat length of 20 cm and a thickness of 20 cm: sqrt(20² + 10²) = 22.36 cm.
    return std::sqrt(halfWidth * halfWidth + halfThickness * halfThickness);
}

std::string resultNameProblem(std::string_view fileName)
{
    if (fileName.empty()) return "the result file name is empty";
    // Both separators are refused, so no directory part gets through on either convention.
    if (fileName.find_first_of("/\\") != std::string_view::npos)
        return "the result file name \"" + std::string(fileName) +
               "\" holds a directory; give a plain file name, written in the working directory";
    if (fileName == "." || fileName == "..")
        return "the result file name \"" + std::string(fileName) + "\" is no file name";
    for (std::string_view input : inputFileNames)
        if (fileName == input)
            return "the result file name \"" + std::string(fileName) +
                   "\" is the name of an input file of the run";
    // An empty string means the name can be used.
    return {};
}

} // namespace orvell::limits
