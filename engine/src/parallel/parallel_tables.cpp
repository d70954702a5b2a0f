#include "parallel_tables.h"

#include <cmath>

namespace orvcalc::parallel {

TissueCoefficientsAt tissueCoefficientsAt(const InteractionData& d, double energy)
{
    int k = 2;
    while (k < d.tissueRowCount && d.energyKeV[k] <= energy) ++k;
    const double f = std::log(energy / d.energyKeV[k - 1]) /
                     std::log(static_cast<double>(d.energyKeV[k]) / d.energyKeV[k - 1]);
    const auto at = [&](const auto& column) {
        return column[k - 1] * std::pow(static_cast<double>(column[k]) / column[k - 1], f);
    };
    return {at(d.coherent), at(d.incoherent), at(d.photoelectric)};
}

void buildParallelTables(const InteractionData& data, ParallelTables& tables)
{
    tables.data = &data;
    buildTransportTables(data, tables.scattering);
    for (int k = 2; k <= InteractionData::scatteringRowCount; ++k) {
        const double step = tables.scattering.coherentCumulativeStep[k];
        tables.momentumTransferPerCumulative[k] =
            step > 0 ? tables.scattering.momentumTransferStep[k] / step : 0.0;
    }
    for (int i = 0; i < ParallelTables::gridNodes; ++i) {
        const double energy = ParallelTables::gridFirstKeV + i * ParallelTables::gridStepKeV;
        const TissueCoefficientsAt mu = tissueCoefficientsAt(data, energy);
        const double total = mu.coherent + mu.incoherent + mu.photoelectric;
        TissueRow& row = tables.grid[i];
        row.total = static_cast<float>(total);
        row.photoelectricShare = static_cast<float>(mu.photoelectric / total);
        row.photoelectricCoherentShare = static_cast<float>((mu.coherent + mu.photoelectric) / total);
    }
}

} // namespace orvcalc::parallel
