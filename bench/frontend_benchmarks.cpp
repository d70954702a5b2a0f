// Benchmarks of the results window's work on a full 14.4 MB result file: reading it into
// ResultDose (with the totals), reading its uncertainty sidecar (with the result's checksum),
// drawing every map on the window's own picture surfaces, and the exports (the summary, and
// the volume and RT Dose files as they are written).
// Run bin/frontend_benchmarks; they are not tests.

#include "result_file_text.h"
#include "scratch_directory.h"

#include "dose_maps.h"
#include "dose_summary.h"
#include "result_exports.h"
#include "picture_surface.h"
#include "profile_graph.h"
#include "result_dose.h"
#include "result_uncertainty.h"
#include "twips.h"

#include "crc32.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The benchmark's files, in a directory of this process, removed when it ends.
const ScratchDirectory& scratch()
{
    static const ScratchDirectory directory("frontend_benchmarks");
    return directory;
}

const std::string& resultFile()
{
    static const std::string name = scratch().write("benchmark.orv2", result_fixture::resultText());
    return name;
}

void ReadResultFile(benchmark::State& state)
{
    for (auto _ : state) {
        ResultFile result = readResultFile(resultFile());
        result.dose.formTotals();
        benchmark::DoNotOptimize(result.dose(0, 1, 1, 1));
    }
    state.SetBytesProcessed(state.iterations()
                            * static_cast<std::int64_t>(std::filesystem::file_size(resultFile())));
}
BENCHMARK(ReadResultFile)->Unit(benchmark::kMillisecond);

// The sidecar a parallel run writes beside the result, checked against the result's bytes, as
// "OK" reads it after the result.
void ReadUncertaintySidecar(benchmark::State& state)
{
    std::uint32_t crc = 0;
    orvell::fileCrc32(resultFile(), crc);
    const std::string sidecar = uncertaintyFileName(resultFile());
    std::ofstream(sidecar, std::ios::binary) << result_fixture::sidecarText(
        "result crc32: " + orvell::crc32Text(crc) + "\r\n",
        [](int component, int, int, int) { return component == 0 ? 0.375 : 0.125; });
    for (auto _ : state) {
        LoadedSidecar loaded = loadSidecar(resultFile());
        if (!loaded.uncertainty)
            state.SkipWithError("the sidecar did not load");
        benchmark::DoNotOptimize(loaded);
    }
    std::remove(sidecar.c_str());
}
BENCHMARK(ReadUncertaintySidecar)->Unit(benchmark::kMillisecond);

// The axial maps, outlines, sagittal map and profile as "OK" draws them.
void DrawAllMaps(benchmark::State& state)
{
    ResultFile result = readResultFile(resultFile());
    result.dose.formTotals();
    PictureSurface primary, scattered, total, sagittal, profile;
    for (PictureSurface* map : {&primary, &scattered, &total}) {
        map->setGeometry(twipsRect(0, 0, 6135, 5415));
        map->setUserScale(-203, -178, 202, 179);
    }
    sagittal.setGeometry(twipsRect(0, 0, 6255, 5415));
    sagittal.setUserScale(-206, -178, 207, 179);
    profile.setGeometry(twipsRect(0, 0, 6135, 3855));
    profile.setUserScale(-203, 220, 202, -33);
    for (auto _ : state) {
        drawAxialMaps(primary, scattered, total, result.dose, 1);
        drawPhantomOutlines(primary, scattered, total, 20, 20);
        drawSagittalMap(sagittal, result.dose, 20);
        drawProfileGraph(profile, result.dose, 1, 20, 20);
    }
}
BENCHMARK(DrawAllMaps)->Unit(benchmark::kMillisecond);

// The summary as the summary window and the summary CSV compute it.
void SummariseDose(benchmark::State& state)
{
    ResultFile result = readResultFile(resultFile());
    result.dose.formTotals();
    for (auto _ : state)
        benchmark::DoNotOptimize(summariseDose(result.dose, nullptr, 20, 20));
}
BENCHMARK(SummariseDose)->Unit(benchmark::kMillisecond);

// One export of each kind, written to files (all together, as a failure must write none).
void WriteExport(benchmark::State& state)
{
    ResultFile result = readResultFile(resultFile());
    result.dose.formTotals();
    const auto directory = scratch() / "exports";
    std::filesystem::create_directories(directory);
    ExportRequest request;
    const char* names[] = {"summary.csv", "profiles.csv", "dose.mhd", "dose.nrrd", "dose.dcm"};
    std::string* targets[] = {&request.summaryCsv, &request.profilesCsv, &request.volume,
                              &request.volume, &request.rtDose};
    *targets[state.range(0)] = (directory / names[state.range(0)]).string();
    state.SetLabel(names[state.range(0)]);
    for (auto _ : state)
        writeExports({result.dose, nullptr, 20, 20, resultFile()}, request);
    std::filesystem::remove_all(directory);
}
BENCHMARK(WriteExport)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The picture surfaces are widgets that are never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(resultFile().c_str());
    return 0;
}
