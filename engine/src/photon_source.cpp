#include "photon_source.h"

#include "engine_constants.h"
#include "run_conditions.h"
#include "stored_float.h"

#include <cmath>
#include <limits>

namespace orvcalc {

namespace {

// The rounded-end quadratic of the ray z = x/t - K, for the end at x = +A (right) or -A.
bool endEntry(bool rightEnd, bool upperRoot, double slope, float k, const PhantomSection& phantom,
              float& entryX, float& entryZ)
{
    const double a = phantom.halfFlatLength, b = phantom.radius, kd = k;
    const float qa = stored(1.0 / (slope * slope) + 1.0);
    const float qc = stored((a * a - b * b) + kd * kd);
    const double flat = phantom.flatLength;
    const float qb = rightEnd ? stored(-(kd * (2.0 / slope) + flat)) : stored(flat - kd * (2.0 / slope));
    const double qbd = qb, qad = qa;
    const float disc = stored(qbd * qbd - (static_cast<double>(qc) * qad) * 4.0);
    if (!(disc > 0.0f)) return false;
    const double root = std::sqrt(static_cast<double>(disc));
    entryX = upperRoot ? stored((root + (-qbd)) / (qad * 2.0)) : stored((-qbd - root) / (qad * 2.0));
    entryZ = stored(static_cast<double>(entryX) / slope - kd);
    return true;
}

} // namespace

ScanStage makeStage(std::int32_t stageIndex, float sourceAxisDistance)
{
    ScanStage stage;
    stage.tubeAngleDegrees =
        stored(stageIndex * stageAngleStepDegrees - firstStageAngleDegrees);
    stage.tubeAngle = stored((static_cast<double>(stage.tubeAngleDegrees) * enginePi) / 180.0);
    const double theta = stage.tubeAngle, d = sourceAxisDistance;
    stage.sourceX = stored(std::sin(theta) * d);
    stage.sourceZ = stored(-(std::cos(theta) * d));
    return stage;
}

bool findEntryPoint(float sourceX, float sourceZ, float alpha, float slope,
                    const PhantomSection& phantom, float& entryX, float& entryZ)
{
    // A ray parallel to z has no line z = x/t - K; it is taken as a miss.
    if (slope == 0.0f) return false;
    const double t = slope, sx = sourceX, sz = sourceZ;
    const float k = stored(sx / t + (-sz));
    const float a = phantom.halfFlatLength, b = phantom.radius;

    // Case A: the source is level with or above the bottom face; the ray meets the right end.
    if (!(-b > sourceZ)) return endEntry(true, true, t, k, phantom, entryX, entryZ);

    // Case B: the source is below the bottom face.
    if (!(-(enginePi * 0.5) < alpha)) return false;
    const float bottomX = stored(((-static_cast<double>(b) - sz) + sx / t) * t);
    if (!(-a > bottomX) && !(bottomX > a)) {
        entryX = bottomX;
        entryZ = -b;
        return true;
    }
    if (bottomX < -a) return endEntry(false, true, t, k, phantom, entryX, entryZ);
    return endEntry(true, !(alpha >= 0.0f), t, k, phantom, entryX, entryZ);
}

float bowtiePath(const RunConditions& c, float lateralOffset)
{
    const std::int32_t last = c.filterPointCount + 2;
    std::int32_t k = 1;
    while (k < last && c.filterDistance[k] < lateralOffset) ++k;
    // Beyond the profile's last point the filtration stays at its last thickness.
    if (c.filterDistance[k] < lateralOffset) return c.filterThickness[last];
    const double previousDistance = k == 1 ? 0.0 : c.filterDistance[k - 1];
    const double previousThickness = k == 1 ? 0.0 : c.filterThickness[k - 1];
    // Only an offset of exactly 0 with a first point at 0 meets a zero-width interval.
    if (static_cast<double>(c.filterDistance[k]) == previousDistance) return c.filterThickness[k];
    return stored(((c.filterThickness[k] - previousThickness) * (lateralOffset - previousDistance)) /
                      (c.filterDistance[k] - previousDistance) +
                  previousThickness);
}

std::int32_t photonsPerBin(float fluence, float historyCount)
{
    const double n = (static_cast<double>(fluence) * historyCount) / stageCount;
    if (!(n > 0.0)) return 0;
    if (n >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(n);
}

FanRay traceFanRay(const ScanStage& stage, float r1, const RunConditions& c)
{
    FanRay ray;
    const float fan = stored((static_cast<double>(r1) - 0.5) * c.fullFanAngle);
    const float alpha = stored(-static_cast<double>(stage.tubeAngle) + fan);
    const float slope = stored(std::tan(static_cast<double>(alpha)));
    const PhantomSection phantom{c.phantomHalfFlatLength, c.phantomRadius, c.phantomFlatLength};
    ray.entersPhantom =
        findEntryPoint(stage.sourceX, stage.sourceZ, alpha, slope, phantom, ray.entryX, ray.entryZ);
    if (!ray.entersPhantom) return ray;

    const double sx = stage.sourceX, sz = stage.sourceZ, d = c.sourceAxisDistance;
    ray.alongCentralRay = alongCentralRay(ray.entryX, ray.entryZ, sx, sz, d);
    ray.deltaX = stored(ray.entryX - sx);
    ray.deltaZ = stored(ray.entryZ - sz);
    ray.lateralOffset = stored(std::fabs(std::tan(static_cast<double>(fan)) * d));
    ray.excessPath =
        stored(static_cast<double>(bowtiePath(c, ray.lateralOffset)) - c.filterThickness[1]);
    return ray;
}

ConeRay traceConeRay(float r2, const RunConditions& c)
{
    ConeRay ray;
    const float cone = stored(static_cast<double>(r2) * c.halfConeAngle);
    ray.tanCone = std::tan(static_cast<double>(cone));
    ray.bodyAxisOffset = stored(ray.tanCone * c.sourceAxisDistance);
    return ray;
}

float bowtieWeight(float excessPath, float filterAttenuation)
{
    return stored(std::exp(-(static_cast<double>(excessPath) * filterAttenuation)));
}

void startPhoton(const FanRay& fan, const ConeRay& cone, float energy, float weight,
                 PhotonState& photon)
{
    // Body-axis offset: tan(cone) times the entry point's distance from the source along the
    // central ray, so every ray meets the rotation-centre plane at tan(cone) * D.
    const float y0 = stored(cone.tanCone * fan.alongCentralRay);
    const float dy = stored(static_cast<double>(y0) - 0.0);
    const double dxd = fan.deltaX, dyd = dy, dzd = fan.deltaZ;
    const float rhoXY = stored(std::sqrt(dyd * dyd + dxd * dxd));
    const float rho = stored(std::sqrt((dyd * dyd + dzd * dzd) + dxd * dxd));
    photon.x = fan.entryX;
    photon.y = y0;
    photon.z = fan.entryZ;
    photon.cosTheta = stored(dzd / rho);
    photon.sinTheta = stored(rhoXY / static_cast<double>(rho));
    if (rhoXY == 0.0f) {
        // Along z: no azimuth; the first flight ends such a history by the stuck test.
        photon.cosPhi = 1.0f;
        photon.sinPhi = 0.0f;
    } else {
        photon.cosPhi = stored(dxd / rhoXY);
        photon.sinPhi = stored(dyd / rhoXY);
    }
    photon.photonEnergy = energy;
    photon.photonWeight = weight;
    photon.doseComponent = 1;
}

} // namespace orvcalc
