/*
 * Turns the spectrum generator's argument list into GeneratorOptions. Each argument after the
 * first must be an option starting with "--" followed by exactly one value. The value is parsed as
 * a number and range-checked, matched against a fixed set of words, or kept as a file or name.
 * Once the whole list is read, the options are checked against each other, so order does not
 * matter, and a repeated option keeps its last value. --help and --version end parsing at once.
 * Every error is a UsageError naming the option.
 */
#include "generator_options.h"
#include "run_limits.h"

#include "spectrum_file.h"
#include "tasmip_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The whole text must be consumed. The emptiness check is needed because strtod on an empty string
// ends on '\0'. Infinity and NaN are refused even though strtod parses them.
double number(const std::string& option, const std::string& text)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        throw UsageError(option + ": \"" + text + "\" is not a number");
    return value;
}

// Both bounds are inclusive. The range text in the message is passed separately and is not derived
// from low and high.
void requireRange(const std::string& option, double value, double low, double high,
                  const std::string& range)
{
    if (value < low || value > high) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        throw UsageError(option + ": " + text + " is out of range (" + range + ")");
    }
}

} // namespace

GeneratorOptions parseGeneratorOptions(const std::vector<std::string>& arguments)
{
    GeneratorOptions o;
    bool presetGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Returning here skips the checks below, so --help needs no --output. Arguments before it
        // have already been parsed, though, and a bad one still throws.
        if (option == "--help" || option == "-h") {
            o.help = true;
            return o;
        }
        if (option == "--version") {
            o.version = true;
            return o;
        }
        // A bare word, or a single-dash option other than -h, is rejected unless it was consumed
        // as the previous option's value.
        if (option.rfind("--", 0) != 0) throw UsageError("unexpected argument \"" + option + "\"");
        // Every option from here on takes the next argument as its value even when it looks like
        // an option: "--output --kv" writes to a file named "--kv".
        if (i + 1 >= arguments.size()) throw UsageError(option + ": a value is missing");
        const std::string& value = arguments[++i];
        if (option == "--kv") {
            o.kV = number(option, value);
            requireRange(option, o.kV, tasmipMinimumKv, tasmipMaximumKv, "30 to 140 kV");
        } else if (option == "--rows") {
            if (value != "upper-edge" && value != "centred")
                throw UsageError(option + ": \"" + value + "\" is neither upper-edge nor centred");
            o.centredRows = value == "centred";
        } else if (option == "--al") {
            o.addedAluminiumMm = number(option, value);
            requireRange(option, o.addedAluminiumMm, 0.0, 50.0, "0 to 50 mm");
        } else if (option == "--bowtie") {
            if (value != "body" && value != "head" && value != "none")
                throw UsageError(option + ": \"" + value + "\" is no preset (body, head or none)");
            o.bowtiePreset = value;
            // An explicit --bowtie, even "body", is recorded so that it conflicts with
            // --bowtie-file. The default preset alone does not conflict.
            presetGiven = true;
        } else if (option == "--bowtie-file") {
            o.bowtieFile = value;
        } else if (option == "--points") {
            double n = number(option, value);
            // Runs before the range check, so 2.5 is reported as not whole. Once it is whole and
            // in range, the int cast below is exact.
            if (n != std::floor(n))
                throw UsageError(option + ": \"" + value + "\" is not a whole number");
            requireRange(option, n, 0, maxLastDirection, "0 to 25");
            o.lastDirection = static_cast<int>(n);
        } else if (option == "--max-distance") {
            o.maxDistanceCm = number(option, value);
            requireRange(option, o.maxDistanceCm, 0.0, 20.0, "0 to 20 cm");
        } else if (option == "--sad") {
            o.sadCm = number(option, value);
            // The lower limit is fixed here; the upper limit and the history limits come from
            // orvell::limits.
            requireRange(option, o.sadCm, 10.0, orvell::limits::maxGeometryValue, "10 to 999.9 cm");
        } else if (option == "--output") {
            o.output = value;
        } else if (option == "--coefficients") {
            o.coefficientsFile = value;
        } else if (option == "--attenuation") {
            o.attenuationFile = value;
        } else if (option == "--air") {
            o.airFile = value;
        } else if (option == "--conditions") {
            o.conditionsFile = value;
        } else if (option == "--result") {
            o.resultName = value;
        } else if (option == "--histories") {
            o.historyCount = number(option, value);
            requireRange(option, o.historyCount, orvell::limits::minHistoryCount,
                         orvell::limits::maxHistoryCount, "1 to 1e10");
        } else {
            throw UsageError("unknown option \"" + option + "\" (see --help)");
        }
    }
    // Checked after the loop, so the two options conflict in either order.
    if (presetGiven && !o.bowtieFile.empty())
        throw UsageError("--bowtie and --bowtie-file: give one or the other");
    if (o.output.empty()) throw UsageError("--output: the spectrum file to write is required");
    // A zero distance is allowed only when N is 0, the single central direction.
    if (o.lastDirection > 0 && o.maxDistanceCm <= 0.0)
        throw UsageError("--max-distance: must be above 0 cm when N is above 0");
    // The match is case-sensitive, so "x.CSV" is rejected. A name shorter than four characters
    // fails the size test before compare runs.
    if (o.output.size() < 4 || o.output.compare(o.output.size() - 4, 4, ".csv") != 0)
        throw UsageError("--output: the name must end in .csv, the only files the set-up window lists");
    return o;
}

// The defaults and ranges in this text are written out by hand and not taken from GeneratorOptions
// or the range checks above.
std::string generatorHelp()
{
    return R"(Usage: spectrum-generator [options] --output FILE.csv

Writes a spectrum data file for the set-up window: the tungsten-anode spectrum of the TASMIP
model (Boone and Seibert 1997) with added aluminium filtration, and N + 1 bowtie directions,
each with its filtration path and its spectrum.

  --kv KV              tube voltage, 30 to 140 kV (default 120)
  --rows READING       how the model's 1-keV rows lie on the energy axis: upper-edge (row E
                       spans E - 1 to E keV, K lines at their energies; the default) or centred
                       (E - 0.5 to E + 0.5 keV, the table as it stands, as its original code
                       reads it; about 0.3 keV harder), for comparisons with codes reading so
  --al MM              added aluminium filtration, 0 to 50 mm (default 2.5)
  --bowtie PRESET      body: compensates 32 cm of water, capped at 30 mm Al (default)
                       head: compensates 16 cm of water, capped at 20 mm Al
                       none: no bowtie
  --bowtie-file FILE   the bowtie's extra path from FILE instead of a preset: one point per
                       line, "distance_cm path_mm_Al"; '#' starts a comment line
  --points N           index of the last direction, 0 to 25 (default 20)
  --max-distance CM    distance of direction N from the centre at the rotation centre,
                       0 to 20 cm (default 20); directions are evenly spaced from 0
  --sad CM             focus to rotation-centre distance, 10 to 999.9 cm (default 60)
  --output FILE.csv    the spectrum file to write (required)
  --coefficients FILE  TASMIP coefficients (default data/tasmip-coefficients.csv when run from
                       the source tree's top, else the copy installed with the programs)
  --attenuation FILE   aluminium attenuation per energy bin, Mus.dat layout (default data/Mus.dat,
                       else the installed copy)
  --air FILE           air energy-transfer coefficients, AirMUtr.dat layout: when given, the
                       half-value layers of direction 0 are printed
  --conditions FILE    also write engine conditions (joken.dat layout) with the set-up window's
                       defaults: beam 40 x 10 cm, phantom 20 x 20 cm, this spectrum and SAD
  --result NAME        result name in the conditions (default: the output's name without .csv)
  --histories COUNT    history count in the conditions, 1 to 1e10 (default 1e6)
  --help               this text
  --version            the version
)";
}
