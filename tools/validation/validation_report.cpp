// validation-report: the reference problem's doses by the engine's parallel mode, beside an
// independent Monte Carlo code's (data/validation/peer-reference.csv), region by region and
// along the lateral profile, with the engine's emission and with an isotropic one (the
// reference code's); then the primary dose at the centre of single-energy beams against
// its integral over the continuous rotation, and the primary dose of a fan narrower than the
// phantom in the specified and the refined model against the same integral. scripts/validate prepares the conditions with the
// project's spectrum generator and runs this.
//
// Usage: validation-report CONDITIONS DATA_DIR REFERENCE_CSV [HISTORIES] [THREADS]

#include "dose_grid.h"
#include "engine_constants.h"
#include "interaction_data.h"
#include "parallel/batch_exchange.h"
#include "parallel/parallel_run.h"
#include "parallel/parallel_tables.h"
#include "parallel/primary_integral.h"
#include "run_checks.h"
#include "run_conditions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace orvcalc;
using namespace orvcalc::parallel;

namespace {

struct ReferenceFigure {
    std::string kind, name;
    double x0, x1, y0, y1, z0, z1;
    double dose, error; // percent
};

std::vector<ReferenceFigure> readReference(const std::string& fileName)
{
    std::ifstream in(fileName);
    if (!in) throw std::runtime_error("cannot open " + fileName);
    std::vector<ReferenceFigure> figures;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::stringstream fields(line);
        ReferenceFigure f;
        std::string value;
        std::vector<std::string> parts;
        while (std::getline(fields, value, ',')) parts.push_back(value);
        if (parts.size() != 10)
            throw std::runtime_error(fileName + ", line " + std::to_string(lineNumber) + ": expected 10 fields");
        f.kind = parts[0];
        f.name = parts[1];
        double* numbers[] = {&f.x0, &f.x1, &f.y0, &f.y1, &f.z0, &f.z1, &f.dose, &f.error};
        for (int i = 0; i < 8; ++i) *numbers[i] = std::stod(parts[i + 2]);
        figures.push_back(f);
    }
    return figures;
}

// The cells of a box given in cm of |x|, |y|, |z| (whole cells; the boxes here are on cell
// boundaries).
std::vector<int> cellsOf(const ReferenceFigure& f)
{
    std::vector<int> cells;
    for (int iy = static_cast<int>(std::lround(f.y0 * 2)) + 1; iy <= std::lround(f.y1 * 2); ++iy)
        for (int iz = static_cast<int>(std::lround(f.z0 * 10)) + 1; iz <= std::lround(f.z1 * 10); ++iz)
            for (int ix = static_cast<int>(std::lround(f.x0 * 10)) + 1; ix <= std::lround(f.x1 * 10); ++ix)
                cells.push_back(DoseGrid::offset(1, ix, iy, iz));
    return cells;
}

std::unique_ptr<ParallelOutcome> simulate(const RunConditions& c, const InteractionData& data,
                                          int threads, const std::vector<TrackedRegion>& regions,
                                          SourceModel model = SourceModel::refined,
                                          Emission emission = Emission::uniformAngle)
{
    ParallelSettings settings;
    settings.threads = threadsFor(threads);
    settings.batches = 64;
    settings.scoring = Scoring::track;
    settings.model = model;
    settings.emission = emission;
    settings.regions = regions;
    int argc = 0;
    char** argv = nullptr;
    auto exchange = makeBatchExchange(argc, argv);
    return runBatches(c, data, settings, *exchange, [](int, int) {});
}

double perDose(const ParallelOutcome& outcome) { return 1.0 / 0.005 / (8.0 * outcome.referenceKermaSum); }

// The figures of one kind beside the reference, for the engine's own emission (uniform in
// angle) and for an isotropic one, as the reference code's source emits.
void compare(const std::vector<ReferenceFigure>& figures, const std::string& kind,
             const ParallelOutcome& uniform, const ParallelOutcome& isotropic, std::size_t& region)
{
    std::printf("  %-20s %15s %15s %15s %16s %16s\n", kind == "region" ? "region (cm)" : "profile bin",
                "uniform angle", "isotropic", "reference", "diff uniform", "diff isotropic");
    for (const ReferenceFigure& f : figures) {
        if (f.kind != kind) continue;
        const double cells = static_cast<double>(cellsOf(f).size());
        ++region;
        const auto dose = [&](const ParallelOutcome& run) { return 100 * run.statistics.regionSum(region) * perDose(run) / cells; };
        const auto error = [&](const ParallelOutcome& run) {
            return 100 * run.statistics.regionStandardError(region) * perDose(run) / cells;
        };
        const auto difference = [&](const ParallelOutcome& run) {
            char text[32];
            std::snprintf(text, sizeof text, "%+6.2f%% %+5.1fs", 100 * (dose(run) / f.dose - 1),
                          (dose(run) - f.dose) / std::hypot(error(run), f.error));
            return std::string(text);
        };
        std::printf("  %-20s %7.2f +- %4.2f %7.2f +- %4.2f %7.2f +- %4.2f %16s %16s\n", f.name.c_str(), dose(uniform),
                    error(uniform), dose(isotropic), error(isotropic), f.dose, f.error, difference(uniform).c_str(),
                    difference(isotropic).c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: validation-report CONDITIONS DATA_DIR REFERENCE_CSV [HISTORIES] [THREADS]\n";
        return 2;
    }
    try {
        const std::string dataDirectory = std::string(argv[2]) + "/";
        const double histories = argc > 4 ? std::stod(argv[4]) : 1e8;
        const int threads = argc > 5 ? std::stoi(argv[5]) : 0;
        auto data = std::make_unique<InteractionData>();
        loadSoftTissueTable(*data, dataDirectory + "ICRUSoft.dat");
        loadAirEnergyTransfer(*data, dataDirectory + "AirMUtr.dat");
        loadFilterAttenuation(*data, dataDirectory + "Mus.dat");
        RunConditions c = readRunConditions(argv[1]);
        c.historyCount = static_cast<float>(histories);
        checkRunConditions(c, *data, argv[1]);
        deriveQuantities(c, argv[1]);
        const std::vector<ReferenceFigure> figures = readReference(argv[3]);

        std::vector<TrackedRegion> regions;
        for (const char* kind : {"region", "profile"})
            for (const ReferenceFigure& f : figures)
                if (f.kind == kind) regions.push_back({cellsOf(f), 0});
        std::printf("Reference problem: %s, SAD %.0f cm, beam %.0f x %.0f cm, phantom %.0f x %.0f cm\n",
                    c.spectrumName.c_str(), c.sourceAxisDistance, c.beamSizeRotation, c.beamSizeBodyAxis,
                    c.phantomFlatLength, c.phantomThickness);
        std::printf("Parallel mode: refined model, track scoring, %.3E histories, %d threads, 64 batches,\n"
                    "once with the engine's emission (fan and cone angles uniform) and once isotropic\n",
                    histories, threadsFor(threads));
        const auto start = std::chrono::steady_clock::now();
        const auto uniform = simulate(c, *data, threads, regions);
        const auto isotropic = simulate(c, *data, threads, regions, SourceModel::refined, Emission::isotropic);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("(%.0f s)\n\nD/K in %% of the free-in-air kerma at the rotation centre, +- one standard error;"
                    " differences in %% and in combined standard errors (s)\n",
                    seconds);
        std::size_t region = 0;
        compare(figures, "region", *uniform, *isotropic, region);
        std::printf("\nLateral profile, |z| <= 0.5 cm, |y| <= 1 cm\n");
        compare(figures, "profile", *uniform, *isotropic, region);

        // The primary dose at the centre of single-energy beams without bowtie, simulated and
        // integrated over the continuous rotation.
        std::printf("\nPrimary dose at the centre (|x|, |z| < 1 cm, |y| < 0.5 cm), single energy, no bowtie\n");
        std::printf("  %-8s %17s %12s %8s %9s\n", "energy", "simulated", "integrated", "diff", "in sigma");
        auto tables = std::make_unique<ParallelTables>();
        buildParallelTables(*data, *tables);
        for (int bin : {60, 120}) {
            RunConditions mono = c;
            mono.spectrumFluence.fill(0.0f);
            mono.spectrumFluence[bin] = 1.0f;
            mono.historyCount = static_cast<float>(std::min(histories, 2e7));
            deriveQuantities(mono, argv[1]);
            std::vector<int> centre;
            for (int iz = 1; iz <= 10; ++iz)
                for (int ix = 1; ix <= 10; ++ix) centre.push_back(DoseGrid::offset(1, ix, 1, iz));
            const auto run = simulate(mono, *data, threads, {{centre, 1}});
            const double simulated = 100 * run->statistics.regionSum(1) * perDose(*run) / centre.size();
            const double error = 100 * run->statistics.regionStandardError(1) * perDose(*run) / centre.size();
            const TissueRow row = tables->at(binEnergy(bin));
            PrimaryIntegral integral(mono, row.total, row.energyDepositRate);
            // Rays reach |y| < 0.5 cm in the central box only below tan(cone) = 0.5 / 59.
            const double coneShare = std::min(1.0, std::atan(0.5 / (mono.sourceAxisDistance - 1)) / mono.halfConeAngle);
            integral.integrate(360, 400, 32, coneShare);
            const double expected = 100 * integral.box(0, 0) * static_cast<double>(run->histories) * perDose(*run);
            std::printf("  %5.1f keV %9.3f +- %5.3f %12.3f %+7.2f%% %+9.1f\n", binEnergy(bin), simulated, error,
                        expected, 100 * (simulated / expected - 1), (simulated - expected) / error);
        }

        // A fan narrower than the phantom: nine tube positions alias the dose towards the
        // phantom's ends, a continuous rotation does not. Primary dose of 1 cm boxes beside the
        // axial midplane against its integral over the continuous rotation.
        std::printf("\nPrimary dose of a 20 x 1 cm fan, 60 keV, no bowtie: 1 cm boxes at 0 < z < 1 cm, |y| < 0.5 cm\n");
        std::printf("  %-10s %17s %17s %12s %19s\n", "x (cm)", "specified model", "refined model", "integrated",
                    "diff spec. / ref.");
        {
            constexpr int bin = 120;
            RunConditions fan = c;
            fan.spectrumFluence.fill(0.0f);
            fan.spectrumFluence[bin] = 1.0f;
            fan.beamSizeRotation = 20;
            fan.beamSizeBodyAxis = 1;
            fan.historyCount = static_cast<float>(std::min(histories, 2e7));
            deriveQuantities(fan, argv[1]);
            std::vector<TrackedRegion> boxes;
            for (int bx = 10; bx < 19; ++bx)
                boxes.push_back({cellsOf({"", "", double(bx), double(bx + 1), 0, 0.5, 0, 1, 0, 0}), 1});
            const auto specified = simulate(fan, *data, threads, boxes, SourceModel::specified);
            const auto refined = simulate(fan, *data, threads, boxes, SourceModel::refined);
            const TissueRow row = tables->at(binEnergy(bin));
            PrimaryIntegral integral(fan, row.total, row.energyDepositRate);
            integral.integrate(720, 200, 32); // converged to 0.05 %
            for (std::size_t r = 0; r < boxes.size(); ++r) {
                const double cells = static_cast<double>(boxes[r].cells.size());
                const auto dose = [&](const ParallelOutcome& run, bool error) {
                    const double sum = error ? run.statistics.regionStandardError(r + 1) : run.statistics.regionSum(r + 1);
                    return 100 * sum * perDose(run) / cells;
                };
                // Each model's own reference kerma turns the integral into its D/K (without a
                // bowtie they differ by parts in 10^5).
                const auto expected = [&](const ParallelOutcome& run) {
                    return 100 * integral.box(static_cast<int>(r) + 10, 0) * static_cast<double>(run.histories) *
                           perDose(run);
                };
                std::printf("  %4zu-%-5zu %9.3f +- %5.3f %9.3f +- %5.3f %12.3f %+8.1f%% %+8.1f%%\n", r + 10, r + 11,
                            dose(*specified, false), dose(*specified, true), dose(*refined, false),
                            dose(*refined, true), expected(*refined),
                            100 * (dose(*specified, false) / expected(*specified) - 1),
                            100 * (dose(*refined, false) / expected(*refined) - 1));
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "validation-report: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
