/*
 * Turns a SpectrumFileContent into the text of a spectrum file and writes it in one call to
 * replaceFile. First, nonFiniteValue scans every distance, fan angle, path and fluence, so
 * writeSpectrumFileContent throws before any byte is written. The text is built in one string: the
 * comment, N, three labelled rows of per-direction values at four decimals, then one line per
 * energy bin holding the bin energy and each direction's fluence in %.6e. directionFluence goes
 * the other way: it copies one direction of a read SpectrumData, whose bins start at index 1, into
 * the generator's 0-based BinValues.
 */
#include "spectrum_file.h"

#include "io_error.h"
#include "replace_file.h"

#include <cmath>
#include <cstdio>

using orvell::replaceFile;
using orvell::throwWriteError;

namespace {

std::string formatted(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void appendRow(std::string& out, const std::string& label, const std::vector<double>& values)
{
    out += '"' + label + '"';
    // Each value follows a comma, so a row of N + 1 values has N + 1 commas after the label; for
    // example, 0.25 is appended as ",0.2500".
    for (double value : values) out += ',' + formatted("%.4f", value);
    out += "\r\n";
}

// The first value of `c` that is not a finite number, described, or "" when there is none.
std::string nonFiniteValue(const SpectrumFileContent& c)
{
    // Gives the index of the first non-finite value in one row, described with `what`, or "" when
    // the whole row is finite.
    const auto inRow = [](const std::vector<double>& values, const char* what) -> std::string {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!std::isfinite(values[i])) return std::string(what) + " of direction " + std::to_string(i);
        return "";
    };
    // All three rows are scanned before the loop runs, and the first non-empty result wins. A bad
    // distance is therefore reported ahead of a bad angle or path in the same direction.
    for (const std::string& found : {inRow(c.distanceCm, "the distance"),
                                     inRow(c.fanAngleDeg, "the fan angle"),
                                     inRow(c.pathMmAl, "the path length")})
        if (!found.empty()) return found;
    // Fluences are checked after the three rows. The bin is reported counted from 1, as
    // SpectrumData indexes it, so 0-based bin 197 is reported as bin 198.
    for (std::size_t i = 0; i < c.fluence.size(); ++i)
        for (int bin = 0; bin < binCount; ++bin)
            if (!std::isfinite(c.fluence[i][bin]))
                return "the fluence of direction " + std::to_string(i) + " in bin " +
                       std::to_string(bin + 1);
    return "";
}

} // namespace

void writeSpectrumFileContent(const std::string& fileName, const SpectrumFileContent& c)
{
    // A NaN or infinite fluence would make a file that looks complete and is useless.
    const std::string nonFinite = nonFiniteValue(c);
    if (!nonFinite.empty())
        throwWriteError(fileName, nonFinite + " is not a finite number; nothing was written");
    std::string out = c.comment + "\r\n";
    out += std::to_string(c.lastDirection) + "\r\n";
    appendRow(out, "Distance from centre at rotation centre (cm)", c.distanceCm);
    appendRow(out, "Fan angle (deg)", c.fanAngleDeg);
    appendRow(out, "Path length in total filtration and bowtie (mm Al)", c.pathMmAl);
    // Each of the binCount lines starts with the bin energy at one decimal, followed by one %.6e
    // fluence per direction in direction order.
    for (int bin = 0; bin < binCount; ++bin) {
        out += formatted("%.1f", binEnergyKeV(bin));
        for (const BinValues& direction : c.fluence) out += ',' + formatted("%.6e", direction[bin]);
        out += "\r\n";
    }

    // Reached only after the scan found every value finite.
    replaceFile(fileName, out);
}

BinValues directionFluence(const SpectrumData& data, int direction)
{
    BinValues fluence{};
    for (int bin = 0; bin < binCount; ++bin)
        fluence[bin] = data.directionFluence[direction][bin + 1];
    return fluence;
}
