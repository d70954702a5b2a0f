// Speed of the simulation under the default conditions of the bundled 120 kV conditions file
// (SAD 60 cm, beam 40 x 10 cm, phantom 20 x 20 cm, body bowtie), with the committed physics
// tables, and of the result file writer.

#include "emission_tables.h"
#include "engine_constants.h"
#include "engine_state.h"
#include "interaction_data.h"
#include "photon_source.h"
#include "replace_file.h"
#include "result_file.h"
#include "run_conditions.h"
#include "parallel/batch_exchange.h"
#include "parallel/parallel_run.h"
#include "parallel/track_scoring.h"
#include "simulation_loop.h"
#include "bundled_state.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace orvcalc;

namespace {

// The whole loop: nine stages, all bins; one iteration runs `histories` photon histories.
void SimulateDefaultConditions(benchmark::State& bench)
{
    const float histories = static_cast<float>(bench.range(0));
    std::int64_t total = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        auto state = bundledState(histories);
        bench.ResumeTiming();
        runStages(*state, [](std::int32_t, std::int32_t, std::int32_t) {});
        benchmark::DoNotOptimize(state->airKerma.sum);
        // The histories the loop actually emitted (each bin's share is truncated).
        bench.PauseTiming();
        for (int bin = 10; bin <= state->conditions.topEnergyBin; ++bin)
            total += 9 * photonsPerBin(state->conditions.spectrumFluence[bin], histories);
        bench.ResumeTiming();
    }
    // Rates over the process's CPU time: the machine is shared, so wall time says less.
    bench.counters["histories/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    bench.counters["time/history"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SimulateDefaultConditions)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The parallel mode on the default conditions: all batches on 1 or 2 threads, merged. Rates
// over wall time, which is what more threads shorten.
void ParallelDefaultConditions(benchmark::State& bench)
{
    auto state = bundledState(static_cast<float>(bench.range(0)));
    parallel::ParallelSettings settings;
    settings.threads = static_cast<int>(bench.range(1));
    settings.batches = 8; // few merges: a long run's merging costs next to nothing
    settings.scoring = static_cast<Scoring>(bench.range(2));
    int argc = 0;
    char** argv = nullptr;
    auto exchange = parallel::makeBatchExchange(argc, argv);
    std::int64_t total = 0;
    for (auto _ : bench) {
        const auto outcome = parallel::runBatches(state->conditions, state->data, settings,
                                                  *exchange, [](int, int) {});
        total += outcome->histories;
    }
    bench.counters["histories/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(ParallelDefaultConditions)
    ->ArgNames({"histories", "threads", "scoring"})
    ->Args({8000000, 1, static_cast<int>(Scoring::collision)})
    ->Args({8000000, 2, static_cast<int>(Scoring::collision)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

// Track scoring's walk through the grid: segments of 1 to 10 cm in random directions from
// random points of the phantom's central region; time per cell crossed.
void ScoreSegments(benchmark::State& bench)
{
    auto tally = std::make_unique<parallel::BatchTally>();
    std::uint64_t state = 12345;
    const auto uniform = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    };
    struct Segment {
        double x, y, z, ux, uy, uz, length;
    };
    std::vector<Segment> segments(4096);
    double cellsPerPass = 0;
    for (Segment& s : segments) {
        s.x = 20 * uniform() - 10;
        s.y = 10 * uniform() - 5;
        s.z = 16 * uniform() - 8;
        const double cz = 2 * uniform() - 1, phi = 6.283185307179586 * uniform();
        const double sz = std::sqrt(1 - cz * cz);
        s.ux = sz * std::cos(phi);
        s.uy = sz * std::sin(phi);
        s.uz = cz;
        s.length = 1 + 9 * uniform();
        cellsPerPass += s.length * (std::fabs(s.ux) * 10 + std::fabs(s.uy) * 2 + std::fabs(s.uz) * 10) + 1;
    }
    for (auto _ : bench) {
        for (const Segment& s : segments)
            parallel::scoreSegment(tally->cells, 1, s.x, s.y, s.z, s.ux, s.uy, s.uz, s.length, 1.0);
    }
    bench.counters["time/cell"] = benchmark::Counter(
        cellsPerPass * static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ScoreSegments)->Unit(benchmark::kMillisecond);

// Emission alone (no transport), as the loop emits: two draws, then the stage's tables.
void EmitDefaultConditions(benchmark::State& bench)
{
    auto state = bundledState(1e9f);
    EmissionTables& tables = state->workspace.emission;
    tables.prepareRun(state->conditions);
    tables.prepareStage(makeStage(5, state->conditions.sourceAxisDistance), state->conditions);
    const BinEmission bin{binEnergy(120), state->data.filterAttenuation[120],
                          state->data.airEnergyTransfer[120], 1};
    PhotonState photon;
    std::int64_t count = 0;
    for (auto _ : bench) {
        for (int i = 0; i < 1000; ++i) {
            const std::int32_t v1 = state->random.nextValue();
            const std::int32_t v2 = state->random.nextValue();
            benchmark::DoNotOptimize(emitPhoton(tables, bin, v1, v2, photon, state->airKerma));
        }
        count += 1000;
    }
    bench.counters["time/photon"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EmitDefaultConditions);

// Normalising and writing the 1.6 million dose fields.
void WriteResultFile(benchmark::State& bench)
{
    auto state = bundledState(1e9f);
    for (std::size_t i = 0; i < state->dose.cells.size(); ++i)
        state->dose.cells[i] = static_cast<float>((i % 9973) * 1.37e-4 + (i % 7) * 1e-7);
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("orvcalc_bench_result_" + std::to_string(::getpid()) + ".orv2"))
                                 .string();
    for (auto _ : bench) {
        orvell::FileReplacement file(name);
        writeResultFile(file, state->conditions, state->dose);
    }
    std::remove(name.c_str());
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(resultFileSize()));
}
BENCHMARK(WriteResultFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
