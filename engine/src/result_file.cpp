#include "result_file.h"

#include "dose_grid.h"
#include "replace_file.h"
#include "run_conditions.h"
#include "text_layout.h"

#include <cmath>

namespace orvcalc {

using orvell::appendE;
using orvell::formatA;
using orvell::formatE;
using orvell::formatF;

namespace {

constexpr const char* lineEnd = "\r\n";

// 10^k for the decimal exponents a float can have, as the nearest doubles.
double powerOfTen(int k) { return std::pow(10.0, k); }

} // namespace

void appendDoseField(std::string& out, float value)
{
    if (value == 0.0f && !std::signbit(value)) {
        out.append(" .000E+00");
        return;
    }
    if (!(value > 0.0f) || !std::isfinite(value)) {
        appendE(out, value, 9, 3); // never a dose; the general writer handles it
        return;
    }
    // Three significant digits: value = 0.ddd * 10^exponent. The scaled mantissa in double is
    // within a few units in the last place of the exact one, so its rounding is certain unless
    // it lies next to a half; those rare values go to the exact general writer.
    const double v = value;
    int exponent = static_cast<int>(std::floor(std::log10(v))) + 1;
    double scaled = v * powerOfTen(3 - exponent);
    if (scaled >= 1000.0) {
        ++exponent;
        scaled = v * powerOfTen(3 - exponent);
    } else if (scaled < 100.0) {
        --exponent;
        scaled = v * powerOfTen(3 - exponent);
    }
    const double fraction = scaled - std::floor(scaled);
    if (std::fabs(fraction - 0.5) < 1e-9 || scaled < 100.0 || scaled >= 1000.0) {
        appendE(out, value, 9, 3);
        return;
    }
    int digits = static_cast<int>(std::floor(scaled)) + (fraction > 0.5 ? 1 : 0);
    if (digits == 1000) {
        digits = 100;
        ++exponent;
    }
    if (exponent > 99 || exponent < -99) {
        appendE(out, value, 9, 3);
        return;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    char field[9] = {' ',
                     '.',
                     static_cast<char>('0' + digits / 100),
                     static_cast<char>('0' + digits / 10 % 10),
                     static_cast<char>('0' + digits % 10),
                     'E',
                     exponent < 0 ? '-' : '+',
                     static_cast<char>('0' + magnitude / 10),
                     static_cast<char>('0' + magnitude % 10)};
    out.append(field, sizeof field);
}

std::uint64_t resultFileSize()
{
    const int doseLines = DoseGrid::componentCount * DoseGrid::bodyAxisCount * DoseGrid::thicknessCount;
    return (30 + 2) + 5 * (5 + 2) + (8 + 2) +
           static_cast<std::uint64_t>(doseLines) * (DoseGrid::lateralCount * 9 + 2);
}

void writeResultFile(orvell::FileReplacement& file, const RunConditions& c, const DoseGrid& grid)
{
    std::string text;
    text.reserve(1 << 20);
    text = formatA(c.spectrumName, 30) + lineEnd;
    for (float value : {c.sourceAxisDistance, c.beamSizeRotation, c.beamSizeBodyAxis,
                        c.phantomFlatLength, c.phantomThickness})
        text += formatF(value, 5, 1) + lineEnd;
    text += formatE(c.historyCount, 8, 2) + lineEnd;

    // The grid is stored in the order of the lines, ix fastest; the text goes out in pieces.
    const float* cell = grid.cells.data();
    const int lineCount = DoseGrid::componentCount * DoseGrid::bodyAxisCount * DoseGrid::thicknessCount;
    for (int i = 0; i < lineCount; ++i) {
        for (int ix = 0; ix < DoseGrid::lateralCount; ++ix) appendDoseField(text, *cell++);
        text += lineEnd;
        if (text.size() > (1 << 20) - 2000) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
    file.commit();
}

} // namespace orvcalc
