#include "spectrum_file.h"

#include "replace_file.h"

#include <cstdio>

using orvell::replaceFile;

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
    for (double value : values) out += ',' + formatted("%.4f", value);
    out += "\r\n";
}

} // namespace

void writeSpectrumFileContent(const std::string& fileName, const SpectrumFileContent& c)
{
    std::string out = c.comment + "\r\n";
    out += std::to_string(c.lastDirection) + "\r\n";
    appendRow(out, "Distance from centre at rotation centre (cm)", c.distanceCm);
    appendRow(out, "Fan angle (deg)", c.fanAngleDeg);
    appendRow(out, "Path length in total filtration and bowtie (mm Al)", c.pathMmAl);
    for (int bin = 0; bin < binCount; ++bin) {
        out += formatted("%.1f", binEnergyKeV(bin));
        for (const BinValues& direction : c.fluence) out += ',' + formatted("%.6e", direction[bin]);
        out += "\r\n";
    }

    replaceFile(fileName, out);
}

BinValues directionFluence(const SpectrumData& data, int direction)
{
    BinValues fluence{};
    for (int bin = 0; bin < binCount; ++bin)
        fluence[bin] = data.directionFluence[direction][bin + 1];
    return fluence;
}
