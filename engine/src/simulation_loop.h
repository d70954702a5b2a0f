#pragma once
// The simulation loop: the nine stages, in each the energy bins of the spectrum, and in each
// bin its photons, emitted and transported one after the other in the order of the draws.

#include <cstdint>
#include <functional>

namespace orvcalc {

struct EngineState;

// Told at the start of every energy bin of every stage, including bins that emit nothing.
using ProgressReport =
    std::function<void(std::int32_t stage, std::int32_t energyBin, std::int32_t topEnergyBin)>;

// Runs the nine stages on the state's conditions, tables and generator, adding to its dose
// grid and air-kerma reference; its workspace holds the run's tables.
void runStages(EngineState& state, const ProgressReport& progress);

} // namespace orvcalc
