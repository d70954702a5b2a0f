/*
 * Writes the requested exports of one result in one go. writeExports first rejects a profile point
 * outside the phantom and a volume name of unknown format. It then stages each requested file in a
 * StagedFiles set and commits them together at the end. describe stamps the DICOM instance with
 * the current local date and time.
 */
#include "result_exports.h"

#include "dose_summary.h"
#include "export_csv.h"
#include "export_error.h"
#include "rt_dose_file.h"
#include "staged_files.h"
#include "volume_files.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

RtDoseDescription describe(const ExportSource& source)
{
    // Local time comes from POSIX localtime_r. strftime gives 8 and 6 digits, well inside the
    // 16-byte buffers.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    std::strftime(time, sizeof time, "%H%M%S", &local);
    // Only the last path component of the result's name is kept.
    return {std::filesystem::path(source.resultName).filename().string(), date, time};
}

} // namespace

void writeExports(const ExportSource& source, const ExportRequest& request)
{
    // Both checks run before any file is added, so a bad request stages nothing.
    if (!request.profilesCsv.empty())
        if (const auto problem = profilePointProblem(request.point, source.phantomA, source.phantomB))
            throw ExportError("cannot write " + request.profilesCsv + ": " + *problem);
    if (!request.volume.empty() && !volumeFormatOf(request.volume))
        throw ExportError("cannot write " + request.volume
                          + ": a 3-D volume is written as .mhd (MetaImage) or .nrrd (NRRD)");

    StagedFiles files;
    if (!request.summaryCsv.empty()) {
        const DoseSummary summary =
            summariseDose(source.dose, source.standardErrors, source.phantomA, source.phantomB);
        files.add(request.summaryCsv).write(summaryCsv(summary, request.unit));
    }
    if (!request.profilesCsv.empty()) {
        const auto rows = doseProfiles(source.dose, source.standardErrors, request.point,
                                       source.phantomA, source.phantomB);
        files.add(request.profilesCsv).write(profilesCsv(rows, request.unit));
    }
    if (!request.volume.empty())
        stageVolumeFiles(files, request.volume, source.dose, request.unit,
                         std::filesystem::path(source.resultName).filename().string());
    if (!request.rtDose.empty()) {
        // Named first, so a target that cannot be created is reported before the encoding.
        orvell::FileReplacement& file = files.add(request.rtDose);
        // An IoError from write passes through unchanged. Only an ExportError from encoding is
        // rethrown, with the target's name put in front.
        try {
            file.write(rtDoseFileBytes(source.dose, request.unit, describe(source)));
        } catch (const ExportError& error) {
            throw ExportError("cannot write " + request.rtDose + ": " + error.what());
        }
    }
    // An exception anywhere above skips this, so no staged file reaches its target.
    files.commit();
}
