// The time to a converged dose map: for each way of running the simulation, the wall time a run
// needs to reach 1 % relative standard error per cell of the total dose, T x (e / 1 %)^2, with
// e the root-mean-square relative error of the cells in the central axial plane (|x| <= 10 cm,
// |z| <= 8 cm; and the same cells 8-10 cm along the body axis). On the bundled conditions (120
// kV body spectrum and bowtie, SAD 60, beam 40 x 10 cm, phantom 20 x 20 cm).
//
// The exact mode writes no standard errors: its cells' errors come from second differences of
// neighbouring cells along x (its deposits are independent between cells, and the dose varies
// slowly over 1 mm). The parallel mode's come from its batches; for track scoring, whose
// neighbouring cells are correlated, they are checked against the spread between two seeds.
// Run bin/figure_of_merit; it is not a test.

#include "engine_state.h"
#include "normalisation.h"
#include "parallel/batch_exchange.h"
#include "parallel/parallel_run.h"
#include "simulation_loop.h"
#include "bundled_state.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

using namespace orvcalc;

namespace {

// The cells of the two planes: |x| <= 10 cm, |z| <= 8 cm, and y 0-0.5 cm or 8-10 cm.
std::vector<int> planeCells(bool centralPlane)
{
    std::vector<int> cells;
    const int firstY = centralPlane ? 1 : 17, lastY = centralPlane ? 1 : 20;
    for (int iy = firstY; iy <= lastY; ++iy)
        for (int iz = 1; iz <= 80; ++iz)
            for (int ix = 1; ix <= 100; ++ix) cells.push_back(DoseGrid::offset(1, ix, iy, iz));
    return cells;
}

void report(benchmark::State& bench, double seconds, double centralError, double axialError)
{
    bench.counters["wall_s"] = seconds;
    bench.counters["err_central_%"] = 100 * centralError;
    bench.counters["to_1%_central_s"] = seconds * std::pow(centralError / 0.01, 2);
    bench.counters["err_y8-10_%"] = 100 * axialError;
    bench.counters["to_1%_y8-10_s"] = seconds * std::pow(axialError / 0.01, 2);
}

void ExactMode(benchmark::State& bench)
{
    for (auto _ : bench) {
        auto state = bundledState(static_cast<float>(bench.range(0)));
        const auto start = std::chrono::steady_clock::now();
        runStages(*state, [](std::int32_t, std::int32_t, std::int32_t) {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        normaliseDoseGrid(state->dose, state->airKerma.sum);
        const auto total = [&](int offset) {
            return static_cast<double>(state->dose.cells[offset]) + state->dose.cells[offset + DoseGrid::cellCount / 2];
        };
        const auto rmsError = [&](bool central) {
            double sum = 0;
            int count = 0;
            for (int offset : planeCells(central)) {
                const int ix = offset % DoseGrid::lateralCount + 1;
                if (ix == 1 || ix == 100) continue;
                const double d = total(offset);
                if (!(d > 0)) continue;
                // d - (left + right) / 2 has variance 1.5 sigma^2 for equal neighbours.
                const double delta = d - 0.5 * (total(offset - 1) + total(offset + 1));
                sum += delta * delta / (1.5 * d * d);
                ++count;
            }
            return std::sqrt(sum / count);
        };
        report(bench, seconds, rmsError(true), rmsError(false));
    }
}

std::unique_ptr<parallel::ParallelOutcome> runParallel(const EngineState& state, int threads,
                                                       Scoring scoring, std::uint32_t seed, double& seconds)
{
    parallel::ParallelSettings settings;
    settings.threads = threads;
    settings.batches = 32;
    settings.scoring = scoring;
    settings.seed = seed;
    int argc = 0;
    char** argv = nullptr;
    auto exchange = parallel::makeBatchExchange(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    auto outcome = parallel::runBatches(state.conditions, state.data, settings, *exchange, [](int, int) {});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

void ParallelMode(benchmark::State& bench)
{
    const auto scoring = static_cast<Scoring>(bench.range(1));
    const int threads = static_cast<int>(bench.range(2));
    for (auto _ : bench) {
        auto state = bundledState(static_cast<float>(bench.range(0)));
        double seconds = 0, ignored = 0;
        const auto run = runParallel(*state, threads, scoring, 1, seconds);
        const auto rmsError = [&](const parallel::BatchStatistics& s, bool central) {
            double sum = 0;
            int count = 0;
            for (int offset : planeCells(central)) {
                const double d = s.sum(0, offset);
                if (!(d > 0)) continue;
                sum += std::pow(s.standardError(0, offset) / d, 2);
                ++count;
            }
            return std::sqrt(sum / count);
        };
        report(bench, seconds, rmsError(run->statistics, true), rmsError(run->statistics, false));
        if (scoring == Scoring::track && threads == 2) {
            // The reported errors against a second seed: the mean square of the differences
            // over their combined errors should be 1.
            const auto other = runParallel(*state, threads, scoring, 2, ignored);
            double sum = 0;
            int count = 0;
            for (int offset : planeCells(true)) {
                const double a = run->statistics.sum(0, offset), b = other->statistics.sum(0, offset);
                const double sa = run->statistics.standardError(0, offset), sb = other->statistics.standardError(0, offset);
                if (!(sa > 0 && sb > 0)) continue;
                sum += (a - b) * (a - b) / (sa * sa + sb * sb);
                ++count;
            }
            bench.counters["seed_spread/reported"] = sum / count;
        }
    }
}

} // namespace

BENCHMARK(ExactMode)->Arg(20000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(ParallelMode)
    ->ArgNames({"histories", "scoring", "threads"})
    ->Args({20000000, static_cast<int>(Scoring::collision), 1})
    ->Args({20000000, static_cast<int>(Scoring::collision), 2})
    ->Args({4000000, static_cast<int>(Scoring::track), 1})
    ->Args({4000000, static_cast<int>(Scoring::track), 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK_MAIN();
