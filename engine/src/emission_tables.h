#pragma once
// The emission of photons from tables of the generator's values. R1 and R2 each take one of
// the generator's 16384 values, so the fan rays of a stage, the cone rays of the run and the
// bowtie weights of a bin are computed once per value, by the functions of the photon source,
// and a photon's emission becomes two table look-ups.

#include "dose_grid.h"
#include "photon_source.h"
#include "uniform_random.h"

#include <array>
#include <cstdint>

namespace orvcalc {

struct RunConditions;

// The fan ray of one generator value in one stage, packed into 16 bytes: the table is read at
// random, once per photon, and should stay in the near caches.
struct alignas(16) FanEntry {
    float entryX, entryZ;
    float weight;              // for the bin of weightStamp
    std::uint16_t weightStamp; // stage and bin, counted from 1; 0 before the first use
    bool entersPhantom;
    bool inLateralWindow;      // d <= 0.5
};
static_assert(sizeof(FanEntry) == 16);

// One energy bin of one stage, as the emission uses it.
struct BinEmission {
    float energy = 0;            // 0.5 * bin keV
    float filterAttenuation = 0; // mu_f(bin)
    float airEnergyTransfer = 0; // mu_tr(bin)
    std::uint16_t stamp = 0;     // distinct for every stage and bin of the run
};

struct EmissionTables {
    static constexpr int valueCount = UniformRandom::modulus;

    std::array<FanEntry, valueCount> fans;
    std::array<float, valueCount> excessPath;
    std::array<double, valueCount> tanCone;
    std::array<bool, valueCount> inBodyAxisWindow; // e <= 0.5
    // The stage the fan tables hold: its source and the source-axis distance.
    double sourceX = 0, sourceZ = 0, sourceAxisDistance = 0;

    // The cone rays: the same for the whole run.
    void prepareRun(const RunConditions& conditions);
    // The fan rays of `stage`.
    void prepareStage(const ScanStage& stage, const RunConditions& conditions);
};

// Emits the photon of the draws v1 (fan) and v2 (cone) in the prepared stage: returns false
// when its ray misses the phantom. A photon that enters and passes the reference window adds
// to the air-kerma reference.
inline bool emitPhoton(EmissionTables& tables, const BinEmission& bin, std::int32_t v1,
                       std::int32_t v2, PhotonState& photon, AirKermaTally& airKerma)
{
    FanEntry& entry = tables.fans[v1];
    if (!entry.entersPhantom) return false;
    if (entry.weightStamp != bin.stamp) {
        entry.weight = bowtieWeight(tables.excessPath[v1], bin.filterAttenuation);
        entry.weightStamp = bin.stamp;
    }
    FanRay fan;
    fan.entryX = entry.entryX;
    fan.entryZ = entry.entryZ;
    fan.deltaX = static_cast<float>(entry.entryX - tables.sourceX);
    fan.deltaZ = static_cast<float>(entry.entryZ - tables.sourceZ);
    fan.alongCentralRay = alongCentralRay(entry.entryX, entry.entryZ, tables.sourceX,
                                          tables.sourceZ, tables.sourceAxisDistance);
    ConeRay cone;
    cone.tanCone = tables.tanCone[v2];
    startPhoton(fan, cone, bin.energy, entry.weight, photon);
    if (entry.inLateralWindow && tables.inBodyAxisWindow[v2])
        airKerma.add((static_cast<double>(bin.airEnergyTransfer) * bin.energy) * entry.weight);
    return true;
}

} // namespace orvcalc
