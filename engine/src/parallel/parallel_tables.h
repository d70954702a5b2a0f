#pragma once
// The physics of the parallel mode, tabled for speed: the tissue coefficients on a fine grid of
// energies (the log-log interpolation of the tissue table, evaluated in double at every node
// and interpolated linearly between nodes 0.01 keV apart, which is within 1e-5 of it), and
// the scattering functions and bin tables of the exact mode.

#include "../interaction_data.h"
#include "../transport_tables.h"

#include <array>
#include <vector>

namespace orvcalc::parallel {

struct TissueRow {
    float total = 0;                      // mu, per cm
    float photoelectricShare = 0;         // mu_pe / mu
    float photoelectricCoherentShare = 0; // (mu_coh + mu_pe) / mu
    float energyDepositRate = 0;          // keV per cm: mu_pe E + mu_inc T(E), for track scoring
};

struct ParallelTables {
    static constexpr double gridFirstKeV = 5.0;
    static constexpr double gridStepKeV = 0.01;
    static constexpr int gridNodes = 14502; // 5 to 150.01 keV

    std::vector<TissueRow> grid = std::vector<TissueRow>(gridNodes);
    TransportTables scattering; // the scattering functions and their search indices
    // For k = 2..45: (X(k) - X(k-1)) / (C(k) - C(k-1)), the slope of the momentum transfer in
    // the cumulative coherent distribution.
    std::array<double, InteractionData::scatteringRowCount + 1> momentumTransferPerCumulative{};
    const InteractionData* data = nullptr;

    // The coefficients at E (5 to 150 keV), interpolated between the grid's nodes.
    TissueRow at(double energy) const
    {
        const double position = (energy - gridFirstKeV) * (1.0 / gridStepKeV);
        int i = static_cast<int>(position);
        if (i > gridNodes - 2) i = gridNodes - 2;
        const double f = position - i;
        const TissueRow& a = grid[i];
        const TissueRow& b = grid[i + 1];
        TissueRow r;
        r.total = static_cast<float>(a.total + (b.total - a.total) * f);
        r.photoelectricShare =
            static_cast<float>(a.photoelectricShare + (b.photoelectricShare - a.photoelectricShare) * f);
        r.photoelectricCoherentShare = static_cast<float>(
            a.photoelectricCoherentShare +
            (b.photoelectricCoherentShare - a.photoelectricCoherentShare) * f);
        r.energyDepositRate =
            static_cast<float>(a.energyDepositRate + (b.energyDepositRate - a.energyDepositRate) * f);
        return r;
    }
};

// The tissue coefficients at E by the log-log interpolation of the table, in double.
struct TissueCoefficientsAt {
    double coherent = 0, incoherent = 0, photoelectric = 0;
};
TissueCoefficientsAt tissueCoefficientsAt(const InteractionData& data, double energy);

// T(E): the mean energy (keV) that one incoherent scatter at photon energy E gives the
// electron, E - E', under the transport's own sampling (Klein-Nishina, with the rejection by
// the incoherent function below q = 10). By Simpson's rule over cos(theta) with 4000
// intervals, which is within 1e-6 of the integral (the function's kinks at the grid points of
// the incoherent function included).
double meanIncoherentElectronEnergy(const TransportTables& scattering, double energy);

// Fills the tables from the interaction data (which must outlive them). T(E) is integrated
// every 0.5 keV and interpolated linearly to the grid's nodes (within 1e-6 of it: T is smooth).
void buildParallelTables(const InteractionData& data, ParallelTables& tables);

} // namespace orvcalc::parallel
