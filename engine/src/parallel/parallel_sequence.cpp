/*
 * Drives one parallel-mode session. Rank 0 loads the tables and joken.dat, checks them and
 * reserves both output files, then shares the inputs or the failure with every rank. After the
 * user's Enter is shared, every rank runs its batches. Rank 0 then turns the merged energy sums
 * into dose with the source's reference, refuses non-finite results, and writes the result file
 * and the uncertainty sidecar. The sidecar carries the result's CRC-32. Rank 0 reports the
 * centre's error and the history rate; other ranks return right after sending their batches.
 */
#include "parallel_sequence.h"

#include "../engine_state.h"
#include "../normalisation.h"
#include "../result_file.h"
#include "../run_checks.h"
#include "io_error.h"
#include "parallel_run.h"
#include "replace_file.h"
#include "uncertainty_file.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

namespace orvcalc::parallel {

namespace {

constexpr double cellVolume = 0.005; // cm^3
// The reference is scaled by 2 and by 4 for the folding, as in the exact mode.
constexpr double referenceFolding = 8.0;

std::string settingsLine(const RunOptions& options, int threads, int processes)
{
    std::string line = " Parallel run: ";
    // The process count appears only when there are several, e.g. "2 processes x 8 threads, ...".
    if (processes > 1) line += std::to_string(processes) + " processes x ";
    line += std::to_string(threads) + (threads == 1 ? " thread, " : " threads, ") +
            std::to_string(options.batches) + " batches, seed " + std::to_string(options.seed) +
            ", model " + modelName(options.model) + ", scoring " + scoringName(options.scoring);
    if (options.emission != Emission::uniformAngle) line += ", emission " + std::string(emissionName(options.emission));
    return line;
}

bool showBatch(int merged, int total)
{
    // Prints about 100 lines at most: 250 batches give a step of 2, and 1000 give 10. The last
    // batch is always shown.
    const int step = total > 100 ? total / 100 : 1;
    return merged == total || merged % step == 0;
}

} // namespace

std::string centreErrorLine(double relativeError)
{
    char text[96];
    // A relative error of 0.0123 prints as "1.23 %".
    std::snprintf(text, sizeof text, " Relative standard error at the centre: %.2f %%",
                  100.0 * relativeError);
    return text;
}

std::string historyRateLine(double historiesPerSecond, int threads, int processes)
{
    char text[128];
    // For example "1.23E+05 (8 threads in each of 2 processes)"; the process clause appears only
    // above one process.
    std::snprintf(text, sizeof text, " Histories per second: %.2E (%d thread%s%s)", historiesPerSecond,
                  threads, threads == 1 ? "" : "s",
                  processes > 1 ? (" in each of " + std::to_string(processes) + " processes").c_str() : "");
    return text;
}

int runParallelEngine(EngineState& state, Console& console, const RunOptions& options,
                      BatchExchange& exchange)
{
    std::ostream& out = console.out;
    const bool leader = exchange.rank() == 0;
    std::optional<orvell::FileReplacement> result, sidecar;
    bool proceed = true;
    // Only rank 0 reads files; a failure clears proceed instead of returning, so the other ranks
    // still get through shareInputs.
    if (leader) {
        try {
            loadInteractionData(state.data);
            state.conditions = readRunConditions("joken.dat");
            checkRunConditions(state.conditions, state.data, "joken.dat");
            deriveQuantities(state.conditions, "joken.dat");
            // Both outputs are created, and their space reserved, before the simulation.
            result.emplace(state.conditions.resultFileName);
            result->reserve(resultFileSize());
            sidecar.emplace(uncertaintyFileName(state.conditions.resultFileName));
            sidecar->reserve(uncertaintyDataSize() + 1024);
        } catch (const orvell::IoError& error) {
            out << std::flush;
            console.err << error.what() << std::endl;
            proceed = false;
        }
    }
    // Every rank must make this call, the failing rank 0 included, or the others would wait for
    // inputs forever.
    exchange.shareInputs(state.conditions, state.data, proceed);
    if (!proceed) return 1;

    if (leader) {
        out << " \n <<< Monte Carlo Simulation >>>\n \n  ---  Push Enter key to start  ---"
            << std::endl;
        waitForEnter(console.in);
    }
    // Other ranks wait here until rank 0's user has pressed Enter.
    exchange.shareStart();

    ParallelSettings settings;
    settings.seed = options.seed;
    settings.batches = options.batches;
    // An option of 0 gives one thread per core.
    settings.threads = threadsFor(options.threads);
    settings.scoring = options.scoring;
    settings.model = options.model;
    settings.emission = options.emission;

    const ClockTime start = console.clock();
    // A steady clock times the rate, apart from the console's clock lines.
    const auto started = std::chrono::steady_clock::now();
    if (leader) {
        out << clockLine(" Start time =", start) << "\n \n";
        out << settingsLine(options, settings.threads, exchange.processes()) << "\n \n" << std::flush;
    }
    const auto outcome = runBatches(state.conditions, state.data, settings, exchange,
                                    [&out](int merged, int total) {
                                        // The callback is only called on rank 0, after each merged
                                        // batch.
                                        if (!showBatch(merged, total)) return;
                                        char line[48];
                                        std::snprintf(line, sizeof line, " Batch %5d/%5d done", merged, total);
                                        out << line << '\n' << std::flush;
                                    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Non-leader ranks have sent all their batches and have no output to write.
    if (!leader) return 0;

    out << " \n" << clockLine(" Start time =", start) << "\n \n";
    const ClockTime finish = console.clock();
    out << clockLine(" Finish time =", finish) << std::endl;

    try {
        // The negated comparison also rejects a NaN reference.
        if (!(outcome->referenceKermaSum > 0.0)) {
            console.err << "no result: no photon reaches the reference window at the rotation "
                           "centre, so the air kerma is zero; no result file was written"
                        << std::endl;
            return 1;
        }
        const BatchStatistics& statistics = outcome->statistics;
        // For a reference sum of 2.0: 1/0.005/16 = 12.5, so a summed energy of 0.4 becomes a dose
        // of 5.
        const double perDose = 1.0 / cellVolume / (outcome->referenceKermaSum * referenceFolding);
        // Fills the primary block then the scattered block, the grid's layout, rounding each cell
        // to float once.
        for (int component = 1; component <= 2; ++component)
            for (int i = 0; i < BatchStatistics::spatialCells; ++i)
                state.dose.cells[i + (component - 1) * BatchStatistics::spatialCells] =
                    static_cast<float>(statistics.sum(component, i) * perDose);
        // Checked before writing, so a bad dose leaves no result file behind.
        if (!allCellsFinite(state.dose)) {
            console.err << "no result: the normalised dose is not a finite number in every cell; "
                           "no result file was written"
                        << std::endl;
            return 1;
        }
        writeResultFile(*result, state.conditions, state.dose);

        SidecarHeader header;
        header.resultFileName = state.conditions.resultFileName;
        // The CRC-32 of the result just written ties the sidecar to that file.
        header.resultCrc32 = result->crc32();
        header.model = modelName(options.model);
        header.scoring = scoringName(options.scoring);
        // Written only for the non-default emission, so default sidecars stay as they were.
        if (options.emission != Emission::uniformAngle) header.emission = emissionName(options.emission);
        header.seed = options.seed;
        header.historyCount = state.conditions.historyCount;
        header.batches = options.batches;
        header.reference = "expected";
        writeUncertaintyFile(*sidecar, header, statistics, perDose);

        const double centre = statistics.regionSum(0);
        // The centre is region 0; a sum that is not positive reports 0 rather than dividing by it.
        out << centreErrorLine(centre > 0 ? statistics.regionStandardError(0) / centre : 0.0) << '\n';
        out << historyRateLine(static_cast<double>(outcome->histories) / seconds, settings.threads,
                               exchange.processes())
            << std::endl;
    } catch (const orvell::IoError& error) {
        out << std::flush;
        console.err << error.what() << std::endl;
        return 1;
    }
    out << " \n  -- Simulation result were saved --\n  ---  Push Enter key to finish  ---\n \n"
        << std::flush;
    // A second Enter is awaited before the program ends.
    waitForEnter(console.in);
    out << "Stop - Program terminated." << std::endl;
    return 0;
}

} // namespace orvcalc::parallel
