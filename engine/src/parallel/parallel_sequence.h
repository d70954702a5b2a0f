#pragma once
// The parallel mode's run from start to stop: the inputs and checks of the exact mode, the
// same banner and waits for Enter, a progress line per merged batch, the result file and its
// uncertainty sidecar, and the closing lines. Only rank 0 reads, writes and prints.

#include "../run_options.h"
#include "../run_sequence.h"
#include "batch_exchange.h"

namespace orvcalc {
struct EngineState;
}

namespace orvcalc::parallel {

// Returns the exit status: 0 after a complete run, 1 after a failure (with its message on
// console.err on rank 0).
int runParallelEngine(EngineState& state, Console& console, const RunOptions& options,
                      BatchExchange& exchange);

// " Relative standard error at the centre: 1.23 %" and the history rate.
std::string centreErrorLine(double relativeError);
std::string historyRateLine(double historiesPerSecond, int threads, int processes);

} // namespace orvcalc::parallel
