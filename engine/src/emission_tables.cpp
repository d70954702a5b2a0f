/*
 * Fills the per-value tables that emitPhoton reads, so each generator value is traced once rather
 * than per photon. prepareRun fills the cone columns once per run; prepareStage must run before a
 * stage's photons are emitted, replacing the fan columns and the source position.
 */
#include "emission_tables.h"

#include "run_conditions.h"
#include "transport_tables.h"

namespace orvcalc {

void EmissionTables::prepareRun(const RunConditions& c)
{
    for (int v = 0; v < valueCount; ++v) {
        const ConeRay cone = traceConeRay(uniformFromValue(v), c);
        tanCone[v] = cone.tanCone;
        inBodyAxisWindow[v] = cone.bodyAxisOffset <= referenceWindowHalfWidth;
    }
}

void EmissionTables::prepareStage(const ScanStage& stage, const RunConditions& c)
{
    for (int v = 0; v < valueCount; ++v) {
        const FanRay fan = traceFanRay(stage, uniformFromValue(v), c);
        FanEntry& entry = fans[v];
        entry.entersPhantom = fan.entersPhantom;
        entry.entryX = fan.entryX;
        entry.entryZ = fan.entryZ;
        excessPath[v] = fan.excessPath;
        entry.inLateralWindow = fan.lateralOffset <= referenceWindowHalfWidth;
        // Resetting the stamp to 0 makes every entry recompute its bowtie weight at the stage's
        // first bin, since bin stamps are counted from 1.
        entry.weightStamp = 0;
    }
    sourceX = stage.sourceX;
    sourceZ = stage.sourceZ;
    sourceAxisDistance = c.sourceAxisDistance;
}

} // namespace orvcalc
