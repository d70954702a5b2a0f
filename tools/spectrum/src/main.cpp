// spectrum-generator: writes a spectrum data file (and optionally engine conditions) from the
// TASMIP model, the project's aluminium attenuation data and a bowtie profile.

#include "beam_quality.h"
#include "bin_tables.h"
#include "bowtie_profile.h"
#include "conditions_writer.h"
#include "generator_options.h"
#include "installed_data.h"
#include "spectrum_file.h"
#include "spectrum_generator.h"
#include "tasmip_model.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

void chooseBowtie(const GeneratorOptions& o, SpectrumSettings& s)
{
    char text[128];
    if (!o.bowtieFile.empty()) {
        TabulatedBowtie bowtie = readTabulatedBowtie(o.bowtieFile);
        s.bowtieDescription =
            "bowtie from " + std::filesystem::path(o.bowtieFile).filename().string();
        s.bowtiePathMmAl = [bowtie](double d) { return tabulatedPathMmAl(bowtie, d); };
    } else if (o.bowtiePreset == "none") {
        s.bowtieDescription = "no bowtie";
    } else {
        const WaterCompensator& bowtie = o.bowtiePreset == "head" ? headBowtie() : bodyBowtie();
        std::snprintf(text, sizeof text, "%s bowtie (%g cm water, cap %g mm Al)",
                      bowtie.name.c_str(), bowtie.diameterCm, bowtie.capMmAl);
        s.bowtieDescription = text;
        const double sad = o.sadCm;
        s.bowtiePathMmAl = [&bowtie, sad](double d) { return compensatorPathMmAl(bowtie, d, sad); };
    }
}

// The shortest text that reads back as the same number, as a user might type it.
std::string plainNumber(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A data file given on the command line, else the source tree's data/NAME when run from the
// tree's top, else the copy installed beside the program.
std::string dataFile(const std::string& given, const std::string& name)
{
    if (!given.empty())
        return given;
    const std::filesystem::path inTree = std::filesystem::path("data") / name;
    std::error_code error;
    if (std::filesystem::exists(inTree, error))
        return inTree.string();
    const std::filesystem::path installed = orvell::installedDataDirectory();
    return installed.empty() ? inTree.string() : (installed / name).string();
}

int run(const GeneratorOptions& o)
{
    SpectrumSettings s;
    s.kV = o.kV;
    s.rowReading = o.centredRows ? TasmipRowReading::centred : TasmipRowReading::upperEdge;
    s.addedAluminiumMm = o.addedAluminiumMm;
    s.lastDirection = o.lastDirection;
    s.maxDistanceCm = o.maxDistanceCm;
    s.sadCm = o.sadCm;
    chooseBowtie(o, s);

    const TasmipTable table = readTasmipTable(dataFile(o.coefficientsFile, "tasmip-coefficients.csv"));
    const BinValues aluminium = readAluminiumAttenuation(dataFile(o.attenuationFile, "Mus.dat"));
    writeSpectrumFileContent(o.output, generateSpectrumFile(table, aluminium, s));

    // Everything below works from the file as the set-up window reads it.
    const SpectrumData written = readSpectrumFile(o.output);
    const BinValues central = directionFluence(written, 0);
    std::printf("%s: %s\n", o.output.c_str(), written.spectrumComment.c_str());
    std::printf("  direction 0: mean energy %.2f keV", meanEnergyKeV(central));
    if (!o.airFile.empty()) {
        HalfValueLayers hvl = halfValueLayers(central, aluminium, readAirEnergyTransfer(o.airFile));
        std::printf(", half-value layers %.3f and %.3f mm Al", hvl.firstMm, hvl.secondMm);
    }
    std::printf("\n  paths %.3f to %.3f mm Al\n", written.filterPathLength[0],
                written.filterPathLength[written.lastDirection]);

    if (!o.conditionsFile.empty()) {
        // joken.dat as the set-up window writes it for its default inputs and this spectrum.
        SetupInputs inputs;
        const std::filesystem::path output(o.output);
        inputs.spectrumFileName = output.filename().string();
        inputs.resultName = o.resultName.empty() ? output.stem().string() : o.resultName;
        inputs.sourceAxisDistance = plainNumber(o.sadCm);
        inputs.historyCount = plainNumber(o.historyCount);
        writeConditionsFile(o.conditionsFile, conditionsRecords(inputs, written));
        std::printf("%s: conditions for %s.orv2\n", o.conditionsFile.c_str(),
                    inputs.resultName.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        GeneratorOptions options =
            parseGeneratorOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << generatorHelp();
            return 0;
        }
        if (options.version) {
            std::cout << "spectrum-generator (Orvell) " ORVELL_VERSION "\n";
            return 0;
        }
        return run(options);
    } catch (const UsageError& e) {
        std::cerr << "spectrum-generator: " << e.what() << " (see --help)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "spectrum-generator: " << e.what() << '\n';
        return 1;
    }
}
