#pragma once
// The uncertainty sidecar of a parallel run, beside its result: "NAME.orv2.sigma". Text, CR LF:
//
//   Orvell uncertainty 1
//   key: value   (result, result crc32, mode, model, scoring, seed, histories, batches,
//   ...           reference, reference relative standard error)
//   data
//   12000 lines of 200 E9.3 fields: the standard error of the dose, in the result's units,
//   of component 1 (primary), then 2 (scattered), then the total (its own statistics); within
//   each, iy 1..40, iz 1..100, each line ix 1..200, as the result's dose lines.
//
// "result crc32" is the CRC-32 of the result file's bytes, so a reader can tell a stale
// sidecar (left by an earlier run of the same name) from the run's own.

#include "batch_statistics.h"

#include <cstdint>
#include <string>

namespace orvell {
class FileReplacement;
}

namespace orvcalc::parallel {

std::string uncertaintyFileName(const std::string& resultFileName);

struct SidecarHeader {
    std::string resultFileName;
    std::uint32_t resultCrc32 = 0;
    std::string model, scoring, emission;
    std::uint32_t seed = 0;
    float historyCount = 0;
    int batches = 0;
    std::string reference;               // "expected": computed, without statistical noise
    double referenceRelativeError = 0.0; // of the reference itself
};

// The size of a sidecar's data lines in bytes (its header comes on top).
std::uint64_t uncertaintyDataSize();

// Writes the sidecar and commits it. `perDose` turns a tally's standard error into the dose's.
void writeUncertaintyFile(orvell::FileReplacement& file, const SidecarHeader& header,
                          const BatchStatistics& statistics, double perDose);

} // namespace orvcalc::parallel
