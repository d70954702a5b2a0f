/*
 * Precomputes the parallel mode's physics tables. tissueCoefficientsAt interpolates the tissue
 * table log-log in double, and meanIncoherentElectronEnergy integrates the electron's mean share
 * of an incoherent scatter. buildParallelTables fills the transport tables first, because the
 * integral reads them, then derives each fine-grid row from both functions.
 */
#include "parallel_tables.h"

#include <algorithm>
#include <cmath>

namespace orvcalc::parallel {

TissueCoefficientsAt tissueCoefficientsAt(const InteractionData& d, double energy)
{
    // Starting at 2 keeps k - 1 at least 1. The loop stops at the first row above the energy, or
    // at tissueRowCount, where the last interval is extrapolated. For an energy between rows 5 and
    // 6, k ends at 6.
    int k = 2;
    while (k < d.tissueRowCount && d.energyKeV[k] <= energy) ++k;
    // f is the position within the interval on a log-energy scale, so each column follows a power
    // law between rows k - 1 and k.
    const double f = std::log(energy / d.energyKeV[k - 1]) /
                     std::log(static_cast<double>(d.energyKeV[k]) / d.energyKeV[k - 1]);
    const auto at = [&](const auto& column) {
        return column[k - 1] * std::pow(static_cast<double>(column[k]) / column[k - 1], f);
    };
    return {at(d.coherent), at(d.incoherent), at(d.photoelectric)};
}

double meanIncoherentElectronEnergy(const TransportTables& t, double energy)
{
    constexpr double hc = 12.4, restEnergy = 511.0;
    constexpr int intervals = 4000; // even, for Simpson's rule
    const double energyOverHc = energy / hc;
    double weightSum = 0, energySum = 0;
    for (int i = 0; i <= intervals; ++i) {
        const double c = -1.0 + 2.0 * i / intervals;
        const double ratio = 1.0 / (1.0 + energy / restEnergy * (1.0 - c)); // E' / E
        const double kleinNishina = ratio * ratio * (ratio + 1.0 / ratio - (1.0 - c * c));
        // The same q as the transport's rejection test; at or above incoherentTestLimit the
        // function stays 1, so no rejection is applied there.
        const double q = std::sqrt((1.0 - c) * 0.5) * energyOverHc;
        double function = 1.0;
        if (q < incoherentTestLimit) {
            const std::int32_t k = firstIndexAbove(t.momentumTransfer.data(),
                                                   InteractionData::scatteringRowCount,
                                                   t.momentumTransferSearch, static_cast<float>(q));
            function = (t.incoherentFunctionSlope[k] * (q - t.momentumTransfer[k - 1]) +
                        t.incoherentFunction[k - 1]) /
                       t.incoherentFunctionMax;
        }
        // Simpson weights 1, 4, 2, ..., 4, 1, which needs an even interval count.
        const double simpson = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        const double weight = simpson * kleinNishina * function;
        weightSum += weight;
        energySum += weight * energy * (1.0 - ratio);
    }
    // The result is the weighted mean of E - E'; it falls back to 0 if every weight vanished.
    return weightSum > 0 ? energySum / weightSum : 0.0;
}

void buildParallelTables(const InteractionData& data, ParallelTables& tables)
{
    tables.data = &data;
    buildTransportTables(data, tables.scattering);
    // A zero cumulative step gives slope 0 instead of dividing by zero.
    for (int k = 2; k <= InteractionData::scatteringRowCount; ++k) {
        const double step = tables.scattering.coherentCumulativeStep[k];
        tables.momentumTransferPerCumulative[k] =
            step > 0 ? tables.scattering.momentumTransferStep[k] / step : 0.0;
    }
    // T(E) every 0.5 keV from 4.5 to 151 keV.
    constexpr double coarseFirst = 4.5, coarseStep = 0.5;
    std::vector<double> coarse;
    // The 1e-9 slack keeps 151 keV in despite the summed steps, giving 294 samples.
    for (double e = coarseFirst; e <= 151.0 + 1e-9; e += coarseStep)
        coarse.push_back(meanIncoherentElectronEnergy(tables.scattering, e));
    for (int i = 0; i < ParallelTables::gridNodes; ++i) {
        const double energy = ParallelTables::gridFirstKeV + i * ParallelTables::gridStepKeV;
        const TissueCoefficientsAt mu = tissueCoefficientsAt(data, energy);
        const double position = (energy - coarseFirst) / coarseStep;
        // The clamp keeps j + 1 inside the samples. For example, 5.0 keV gives position 1 and j =
        // 1, so it reads T(5.0) exactly.
        const int j = std::min(static_cast<int>(position), static_cast<int>(coarse.size()) - 2);
        const double electronEnergy = coarse[j] + (coarse[j + 1] - coarse[j]) * (position - j);
        const double total = mu.coherent + mu.incoherent + mu.photoelectric;
        TissueRow& row = tables.grid[i];
        row.total = static_cast<float>(total);
        // These are cumulative thresholds that one uniform number is compared with: first
        // photoelectric, then coherent, otherwise incoherent.
        row.photoelectricShare = static_cast<float>(mu.photoelectric / total);
        row.photoelectricCoherentShare = static_cast<float>((mu.coherent + mu.photoelectric) / total);
        row.energyDepositRate =
            static_cast<float>(mu.photoelectric * energy + mu.incoherent * electronEnergy);
    }
}

} // namespace orvcalc::parallel
