#pragma once
// Everything a run holds: created once by main(), in static storage, and by the tests for
// their own runs.

#include "dose_grid.h"
#include "interaction_data.h"
#include "run_conditions.h"
#include "simulation_workspace.h"
#include "uniform_random.h"

namespace orvcalc {

struct EngineState {
    RunConditions conditions;
    InteractionData data;
    UniformRandom random;
    DoseGrid dose;
    AirKermaTally airKerma;
    SimulationWorkspace workspace;
};

} // namespace orvcalc
