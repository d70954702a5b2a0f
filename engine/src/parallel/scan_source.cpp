#include "scan_source.h"

#include "../engine_constants.h"
#include "../interaction_data.h"
#include "racetrack.h"

#include <algorithm>
#include <cmath>

namespace orvcalc::parallel {

WindowMoments windowMoments(const RunConditions& c, float filterAttenuation)
{
    const double d = c.sourceAxisDistance;
    const double window = 0.5; // cm at the rotation centre, as the reference window
    // The fan angle is uniform over [-fan/2, fan/2]: integrate the weight over the part of it
    // whose ray passes within 0.5 cm of the axis (midpoint rule; the weight is smooth there).
    const double halfFan = 0.5 * c.fullFanAngle;
    const double fanEdge = std::fmin(std::atan(window / d), halfFan);
    constexpr int steps = 4096;
    double integral = 0, integralSquared = 0;
    for (int i = 0; i < steps; ++i) {
        const double phi = (i + 0.5) * fanEdge / steps;
        const float offset = static_cast<float>(std::fabs(std::tan(phi) * d));
        const float excess =
            static_cast<float>(static_cast<double>(bowtiePath(c, offset)) - c.filterThickness[1]);
        const double w = bowtieWeight(excess, filterAttenuation);
        integral += w;
        integralSquared += w * w;
    }
    const double fanShare = 2.0 * (fanEdge / steps) / c.fullFanAngle;
    // The cone angle is uniform over [0, halfCone].
    const double coneShare = std::fmin(std::atan(window / d) / c.halfConeAngle, 1.0);
    return {integral * fanShare * coneShare, integralSquared * fanShare * coneShare};
}

BowtieProfile::BowtieProfile(const RunConditions& c) : conditions_(c)
{
    const std::int32_t last = c.filterPointCount + 2;
    const double reach = c.filterDistance[last];
    cellsPerCm_ = reach > 0 ? cellCount / reach : 0.0;
    firstPoint_.resize(cellCount + 1);
    // Each cell starts where the search from point 1 would stop for the cell's lower edge.
    for (int cell = 0; cell <= cellCount; ++cell) {
        const double edge = cellsPerCm_ > 0 ? cell / cellsPerCm_ : 0.0;
        std::int32_t k = 1;
        while (k < last && c.filterDistance[k] < edge) ++k;
        firstPoint_[cell] = cell == 0 ? 1 : std::max<std::int32_t>(1, k - 1);
    }
}

float BowtieProfile::excessPath(float d) const
{
    const RunConditions& c = conditions_;
    const std::int32_t last = c.filterPointCount + 2;
    const double scaled = static_cast<double>(d) * cellsPerCm_;
    const int cell = scaled < cellCount ? static_cast<int>(scaled) : cellCount;
    std::int32_t k = firstPoint_[cell];
    while (k < last && c.filterDistance[k] < d) ++k;
    float path;
    if (c.filterDistance[k] < d) {
        path = c.filterThickness[last];
    } else {
        const double previousDistance = k == 1 ? 0.0 : c.filterDistance[k - 1];
        const double previousThickness = k == 1 ? 0.0 : c.filterThickness[k - 1];
        if (static_cast<double>(c.filterDistance[k]) == previousDistance)
            path = c.filterThickness[k];
        else
            path = static_cast<float>(((c.filterThickness[k] - previousThickness) * (d - previousDistance)) /
                                          (c.filterDistance[k] - previousDistance) +
                                      previousThickness);
    }
    return static_cast<float>(static_cast<double>(path) - c.filterThickness[1]);
}

double isotropicWeight(double tanFan, double tanCone)
{
    const double a2 = tanFan * tanFan, b2 = tanCone * tanCone;
    const double r2 = 1 + a2 + b2;
    return (1 + a2) * (1 + b2) / (r2 * std::sqrt(r2));
}

ScanSource::ScanSource(const RunConditions& c, const InteractionData& data, SourceModel model,
                       Emission emission)
    : conditions_(c), model_(model), emission_(emission), bowtie_(c)
{
    // Per photon of a bin, the reference's share of mu_tr E: the window's expected weighted
    // count, or its limit per area at the central ray (weight 1 there, the fan angle's density
    // 1 / (fan D) per cm laterally and the cone angle's 1 / (cone D) per cm along the body axis,
    // times the window's 1 cm x 0.5 cm).
    const double d = c.sourceAxisDistance;
    const double centralRayShare = 1.0 * 0.5 / (c.fullFanAngle * d * c.halfConeAngle * d);
    for (std::int32_t bin = firstEmittedBin; bin <= c.topEnergyBin; ++bin) {
        const std::int64_t photons = photonsPerBin(c.spectrumFluence[bin], c.historyCount);
        if (photons <= 0) continue;
        EmissionUnit unit;
        unit.bin = bin;
        unit.energy = binEnergy(bin);
        unit.filterAttenuation = data.filterAttenuation[bin];
        const double kerma = static_cast<double>(data.airEnergyTransfer[bin]) * unit.energy;
        // With isotropic emission a photon through the window carries a weight within 1e-4
        // of 1 (its tangents are below 0.5 / D); the window's count leaves that out.
        const WindowMoments window = windowMoments(c, unit.filterAttenuation);
        windowKermaSum_ += stageCount * photons * kerma * window.weight;
        windowEstimateVariance_ +=
            stageCount * photons * kerma * kerma * (window.weightSquared - window.weight * window.weight);
        centralRayKermaSum_ += stageCount * photons * kerma * centralRayShare;
        histories_ += stageCount * photons;
        if (model == SourceModel::refined) {
            unit.id = static_cast<std::uint32_t>(bin);
            unit.photons = stageCount * photons;
            units_.push_back(unit);
            continue;
        }
        for (std::int32_t stageIndex = 1; stageIndex <= stageCount; ++stageIndex) {
            unit.id = static_cast<std::uint32_t>(stageIndex * 1024 + bin);
            unit.stage = makeStage(stageIndex, c.sourceAxisDistance);
            unit.tanTubeAngle = std::tan(static_cast<double>(unit.stage.tubeAngle));
            unit.photons = photons;
            units_.push_back(unit);
        }
    }
    referenceKermaSum_ = model == SourceModel::refined ? centralRayKermaSum_ : windowKermaSum_;
}

double ScanSource::windowEstimateRelativeError() const
{
    return windowKermaSum_ > 0 ? std::sqrt(windowEstimateVariance_) / windowKermaSum_ : 0.0;
}

bool ScanSource::emit(const EmissionUnit& unit, HistoryRandom& random, ParallelPhoton& photon) const
{
    return model_ == SourceModel::refined ? emitRefined(unit, random, photon)
                                          : emitSpecified(unit, random, photon);
}

bool ScanSource::emitRefined(const EmissionUnit& unit, HistoryRandom& random, ParallelPhoton& photon) const
{
    const RunConditions& c = conditions_;
    const double d = c.sourceAxisDistance;
    constexpr double quarterTurn = 1.5707963267948966;
    const double theta = quarterTurn * random.uniform();
    const double sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    const double sx = sinTheta * d, sz = -cosTheta * d;
    const double tanFan = std::tan((random.uniform() - 0.5) * c.fullFanAngle);
    const double tanCone = std::tan(random.uniform() * c.halfConeAngle);
    // Towards the rotation centre, across the fan, along the body axis: the ray meets the
    // rotation-centre plane tan(fan) D and tan(cone) D from the axis.
    const double dx = -sinTheta + tanFan * cosTheta, dy = tanCone, dz = cosTheta + tanFan * sinTheta;
    const double inverseLength = 1.0 / std::sqrt(dx * dx + dy * dy + dz * dz);
    const double ux = dx * inverseLength, uy = dy * inverseLength, uz = dz * inverseLength;
    double s;
    if (!Racetrack{c.phantomHalfFlatLength, c.phantomRadius}.entry(sx, sz, ux, uz, s)) return false;
    const double y = s * uy;
    if (std::fabs(y) > c.phantomHalfLength) return false; // past the end faces before the side
    photon.x = sx + s * ux;
    photon.y = y;
    photon.z = sz + s * uz;
    photon.ux = ux;
    photon.uy = uy;
    photon.uz = uz;
    setPrimaryWeight(unit, tanFan, tanCone, photon);
    return true;
}

bool ScanSource::emitSpecified(const EmissionUnit& unit, HistoryRandom& random, ParallelPhoton& photon) const
{
    const RunConditions& c = conditions_;
    const double d = c.sourceAxisDistance;
    // The fan angle, and the ray's slope from tan(fan) and tan(theta) (alpha = fan - theta),
    // so one tangent serves both the slope and the lateral offset d = |tan(fan)| D.
    const float fan = static_cast<float>((random.uniform() - 0.5) * c.fullFanAngle);
    const double tanFan = std::tan(static_cast<double>(fan));
    const float alpha = static_cast<float>(-static_cast<double>(unit.stage.tubeAngle) + fan);
    const float slope =
        static_cast<float>((tanFan - unit.tanTubeAngle) / (1.0 + tanFan * unit.tanTubeAngle));
    const PhantomSection phantom{c.phantomHalfFlatLength, c.phantomRadius, c.phantomFlatLength};
    float entryX, entryZ;
    if (!findEntryPoint(unit.stage.sourceX, unit.stage.sourceZ, alpha, slope, phantom, entryX, entryZ))
        return false;
    const double tanCone = std::tan(random.uniform() * c.halfConeAngle);
    const double sx = unit.stage.sourceX, sz = unit.stage.sourceZ;
    const double y0 = tanCone * alongCentralRay(entryX, entryZ, sx, sz, d);
    const double dx = entryX - sx, dz = entryZ - sz;
    const double inverseLength = 1.0 / std::sqrt(dx * dx + y0 * y0 + dz * dz);
    photon.x = entryX;
    photon.y = y0;
    photon.z = entryZ;
    photon.ux = dx * inverseLength;
    photon.uy = y0 * inverseLength;
    photon.uz = dz * inverseLength;
    setPrimaryWeight(unit, tanFan, tanCone, photon);
    return true;
}

// The bowtie's extra attenuation at the ray's offset |tan(fan)| D from the central ray, and for
// an isotropic source the direction's solid-angle density relative to the central ray's.
void ScanSource::setPrimaryWeight(const EmissionUnit& unit, double tanFan, double tanCone,
                                  ParallelPhoton& photon) const
{
    photon.energy = unit.energy;
    const float offset = static_cast<float>(std::fabs(tanFan * conditions_.sourceAxisDistance));
    photon.weight = std::exp(-(static_cast<double>(bowtie_.excessPath(offset)) * unit.filterAttenuation));
    if (emission_ == Emission::isotropic) photon.weight *= isotropicWeight(tanFan, tanCone);
    photon.component = 1;
}

} // namespace orvcalc::parallel
