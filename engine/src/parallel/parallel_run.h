#pragma once
// The batches of a parallel run, on the threads of this process, and on rank 0 their merging
// in the order of their index.

#include "../run_options.h"
#include "batch_exchange.h"
#include "batch_statistics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvcalc::parallel {

struct ParallelSettings {
    std::uint32_t seed = 1;
    // Regions whose energy is followed batch by batch (see BatchStatistics).
    std::vector<TrackedRegion> regions;
    int batches = 64;
    int threads = 1; // this process's worker threads
    Scoring scoring = Scoring::collision;
    SourceModel model = SourceModel::specified;
    Emission emission = Emission::uniformAngle;
};

struct ParallelOutcome {
    BatchStatistics statistics; // the merged batches (rank 0 only)
    double referenceKermaSum = 0; // the reference the doses are divided by (see ScanSource)
    std::int64_t histories = 0;   // emitted photons of the whole run
    // The relative standard error an estimate of the reference from the window's own count
    // would have, as the exact mode makes it (for comparisons with that mode).
    double windowEstimateRelativeError = 0;
};

// Called on rank 0 after each batch is merged.
using BatchProgress = std::function<void(int merged, int total)>;

// Runs this process's batches and, on rank 0, merges every batch. The result depends only on
// the conditions, the tables, the seed, the number of batches, the scoring, the model and the
// emission.
std::unique_ptr<ParallelOutcome> runBatches(const RunConditions& conditions,
                                            const InteractionData& data,
                                            const ParallelSettings& settings,
                                            BatchExchange& exchange, const BatchProgress& progress);

// The worker threads for `requested` (0: one per core).
int threadsFor(int requested);

} // namespace orvcalc::parallel
