/*
 * Runs the simulation's stages. It builds the run's tables, then visits each stage and each energy
 * bin from firstEmittedBin to the conditions' top bin. Each photon of a bin uses two generator
 * values to be emitted and is transported only if emission succeeds. Deposits gather in the
 * workspace buffer and are flushed into the dose grid once, after the last stage.
 */
#include "simulation_loop.h"

#include "engine_constants.h"
#include "engine_state.h"
#include "photon_transport.h"
#include "prefetch.h"

namespace orvcalc {

void runStages(EngineState& state, const ProgressReport& progress)
{
    const RunConditions& c = state.conditions;
    SimulationWorkspace& workspace = state.workspace;
    buildTransportTables(state.data, workspace.transport);
    EmissionTables& emission = workspace.emission;
    emission.prepareRun(c);
    // Empties the deposit buffer, so nothing left from an earlier run is flushed into this dose
    // grid.
    workspace.deposits.count = 0;

    TransportContext context{workspace.transport, state.random,        state.dose,
                             c.phantomHalfFlatLength, c.phantomRadius, c.phantomHalfLength,
                             &workspace.deposits,   emission.fans.data()};
    UniformRandom& random = state.random;
    PhotonState photon;
    BinEmission bin;
    for (std::int32_t stageIndex = 1; stageIndex <= stageCount; ++stageIndex) {
        emission.prepareStage(makeStage(stageIndex, c.sourceAxisDistance), c);
        // Progress is reported before the count is known, so bins emitting no photons are reported
        // too.
        for (std::int32_t energyBin = firstEmittedBin; energyBin <= c.topEnergyBin; ++energyBin) {
            progress(stageIndex, energyBin, c.topEnergyBin);
            const std::int32_t count = photonsPerBin(c.spectrumFluence[energyBin], c.historyCount);
            bin.energy = binEnergy(energyBin);
            bin.filterAttenuation = state.data.filterAttenuation[energyBin];
            bin.airEnergyTransfer = state.data.airEnergyTransfer[energyBin];
            ++bin.stamp; // at most 9 x 291 bins
            for (std::int32_t i = 0; i < count; ++i) {
                // v1 is drawn before v2; swapping them would change every result.
                const std::int32_t v1 = random.nextValue();
                const std::int32_t v2 = random.nextValue();
                // The first flight's R1 is the next value.
                prefetchToRead(workspace.transport.logUniform[random.peekNextValue()]);
                if (emitPhoton(emission, bin, v1, v2, photon, state.airKerma))
                    transportPhoton(photon, context);
            }
        }
    }
    // Without this final flush, deposits still buffered would never reach the dose grid.
    workspace.deposits.flushInto(state.dose);
}

} // namespace orvcalc
