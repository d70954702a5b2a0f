/*
 * Runs one whole simulation in a fixed order and formats its console lines. It seeds the
 * generator, loads the interaction data, then reads, checks and derives the run conditions from
 * joken.dat. It reserves the result file and waits for Enter, then runs the stages with one
 * progress line per energy bin. Finally it normalises the dose and writes the result. Console
 * supplies the streams and the clock, so both can be replaced. A failed file operation arrives as
 * IoError and ends with status 1, as do the zero air-kerma and non-finite dose checks.
 */
#include "run_sequence.h"

#include "engine_state.h"
#include "interaction_data.h"
#include "io_error.h"
#include "normalisation.h"
#include "replace_file.h"
#include "result_file.h"
#include "run_checks.h"
#include "simulation_loop.h"
#include "text_layout.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <sys/time.h>

namespace orvcalc {

using orvell::formatI;

ClockTime readLocalClock()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // Microseconds become hundredths by integer division: 456789 us gives 45.
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 10000)};
}

std::string clockLine(const std::string& label, const ClockTime& time)
{
    return label + formatI(time.hour, 2) + ":" + formatI(time.minute, 2) + ":" +
           formatI(time.second, 2);
}

std::string progressLine(int stage, int energyBin, int topEnergyBin)
{
    return "(" + formatI(stage, 1) + "/9)   " + formatI(energyBin, 3) + "/" +
           formatI(topEnergyBin, 3);
}

std::string precisionNote(const TallyDrift& drift)
{
    char text[200];
    // The drift fractions are scaled to percentages, so a fraction of 0.0123 prints as 1.23 %.
    std::snprintf(text, sizeof text,
                  " Note: the 32-bit sums fell short (air kerma %.2f %%, dose cells up to %.2f %%);"
                  " doses normalised with double-precision sums",
                  100.0 * drift.airKerma, 100.0 * drift.worstCell);
    return text;
}

void waitForEnter(std::istream& in)
{
    std::string ignored;
    std::getline(in, ignored);
    in.clear(); // end of input counts as Enter, at this wait and the next
}

int runEngine(EngineState& state, Console& console)
{
    std::ostream& out = console.out;
    try {
        // Seeding comes first, so the generator's state never depends on anything read later.
        state.random.seed();
        loadInteractionData(state.data, out);
        state.conditions = readRunConditions("joken.dat");
        // Checking precedes deriveQuantities, so the derivation only sees conditions that passed.
        checkRunConditions(state.conditions, state.data, "joken.dat");
        deriveQuantities(state.conditions, "joken.dat");
        // The result is created, and its space reserved, before the simulation: a directory
        // that cannot take it shows now, not after hours of simulation.
        orvell::FileReplacement result(state.conditions.resultFileName);
        result.reserve(resultFileSize());

        out << " \n <<< Monte Carlo Simulation >>>\n \n  ---  Push Enter key to start  ---"
            << std::endl;
        waitForEnter(console.in);

        const ClockTime start = console.clock();
        out << clockLine(" Start time =", start) << "\n \n";

        runStages(state, [&out](std::int32_t stage, std::int32_t bin, std::int32_t top) {
            out << progressLine(stage, bin, top) << '\n';
        });
        // Progress lines end in '\n' without flushing; one flush here pushes them out before the
        // closing times.
        out << std::flush;

        // The start time is printed again after the progress lines, so it stands directly above
        // the finish time.
        out << " \n" << clockLine(" Start time =", start) << "\n \n";
        const ClockTime finish = console.clock();
        out << clockLine(" Finish time =", finish) << std::endl;

        // Without a photon through the reference window there is no dose to normalise to.
        if (!(state.airKerma.sum > 0.0f)) {
            console.err << "no result: no photon crossed the reference window at the rotation "
                           "centre, so the air kerma is zero; no result file was written"
                        << std::endl;
            return 1;
        }
        // The 32-bit sums of the rules, unless one of them has stalled: then the double sums.
        const TallyDrift drift = measureTallyDrift(state.dose, state.airKerma);
        if (drift.exceedsLimit()) {
            normaliseFromShadows(state.dose, state.airKerma.shadow);
            out << precisionNote(drift) << std::endl;
        } else {
            normaliseDoseGrid(state.dose, state.airKerma.sum);
        }
        // Checked after normalisation, because dividing by a tiny kerma can overflow a cell.
        if (!allCellsFinite(state.dose)) {
            console.err << "no result: the normalised dose is not a finite number in every cell; "
                           "no result file was written"
                        << std::endl;
            return 1;
        }
        // Reached only when both checks passed; the early returns leave no result written.
        writeResultFile(result, state.conditions, state.dose);

        out << " \n  -- Simulation result were saved --\n  ---  Push Enter key to finish  ---\n \n"
            << std::flush;
        waitForEnter(console.in);
        out << "Stop - Program terminated." << std::endl;
        return 0;
    } catch (const orvell::IoError& error) {
        // Flushes pending progress output so it appears before the error message.
        out << std::flush;
        console.err << error.what() << std::endl;
        return 1;
    }
}

} // namespace orvcalc
