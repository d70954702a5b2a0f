/*
 * Fills the transport's lookup tables from the interaction data. It copies the tissue and
 * scattering columns with their neighbouring-row differences and builds a search index over each
 * searched column. It precomputes the tissue coefficients and incoherent constants at every bin
 * energy, and ln u and the azimuth's cosine and sine for every generator value.
 * interpolateTissueCoefficients both fills the per-bin rows and serves any other energy, through
 * the same expression.
 */
#include "transport_tables.h"

#include "engine_constants.h"
#include "stored_float.h"
#include "uniform_random.h"

#include <cmath>

namespace orvcalc {


namespace {

// Each cell starts at the linear search's answer for the lower edge of the cell before it, so
// that a key anywhere in the cell (allowing for rounding in key * scale) starts at or before
// its own answer.
void buildSearchIndex(const float* values, std::int32_t first, std::int32_t last, double keyRange,
                      SearchIndex& index)
{
    // A non-positive range gives scale 0. Every cell then starts at `first`, and firstIndexAbove
    // always lands in cell 0 and searches from the first row.
    index.scale = keyRange > 0 ? SearchIndex::cellCount / keyRange : 0.0;
    index.start[0] = static_cast<std::int16_t>(first);
    for (int cell = 1; cell <= SearchIndex::cellCount; ++cell) {
        // Cell c holds keys from c / scale upwards, and its start answers the edge of cell c - 1.
        // With the 160 keV energy range, the scale is 6.4 cells per keV, so cell 10 starts from
        // the answer for 9 / 6.4 = 1.40625 keV.
        const double edge = (cell - 1) / index.scale;
        std::int32_t k = first;
        while (k < last && values[k] <= edge) ++k;
        // Row indices are stored as int16_t, so a column's rows must stay below 32768.
        index.start[cell] = static_cast<std::int16_t>(index.scale > 0 ? k : first);
    }
}

} // namespace

TissueCoefficients interpolateTissueCoefficients(const TransportTables& t, float energy)
{
    // The first row from 2 upwards above E; an energy beyond the table extrapolates from its
    // last two rows rather than reading past them.
    const std::int32_t k = firstIndexAbove(t.energyKeV.data(), t.tissueRowCount, t.energySearch, energy);

    const float logE = stored(std::log(static_cast<double>(energy)));
    // f is ln E's fractional position between rows k - 1 and k; above the last row it exceeds 1,
    // and the same line extrapolates.
    const float f = stored((static_cast<double>(logE) - t.logEnergy[k - 1]) / t.logEnergyStep[k]);
    TissueCoefficients c;
    c.coherent = stored(std::exp(t.logCoherentStep[k] * f + t.logCoherent[k - 1]));
    c.incoherent = stored(std::exp(t.logIncoherentStep[k] * f + t.logIncoherent[k - 1]));
    c.photoelectric = stored(std::exp(t.logPhotoelectricStep[k] * f + t.logPhotoelectric[k - 1]));
    // The sum is formed in double in the order incoherent, coherent, photoelectric, then stored; a
    // different order could change the stored bit pattern.
    c.total = stored((static_cast<double>(c.incoherent) + c.coherent) + c.photoelectric);
    c.photoelectricShare = stored(static_cast<double>(c.photoelectric) / c.total);
    c.photoelectricCoherentShare =
        stored((static_cast<double>(c.coherent) + c.photoelectric) / c.total);
    return c;
}

void buildTransportTables(const InteractionData& data, TransportTables& t)
{
    t.tissueRowCount = data.tissueRowCount;
    // The copy stops at the table's capacity even if the data reports more rows.
    for (int k = 1; k <= data.tissueRowCount && k <= InteractionData::tissueCapacity; ++k) {
        t.energyKeV[k] = data.energyKeV[k];
        t.logEnergy[k] = data.logEnergyKeV[k];
        t.logCoherent[k] = data.logCoherent[k];
        t.logIncoherent[k] = data.logIncoherent[k];
        t.logPhotoelectric[k] = data.logPhotoelectric[k];
        if (k >= 2) {
            // Differences come from the stored float logarithms widened to double. Row 1 has none,
            // so interpolation always uses k >= 2.
            t.logEnergyStep[k] = static_cast<double>(t.logEnergy[k]) - t.logEnergy[k - 1];
            t.logCoherentStep[k] = static_cast<double>(t.logCoherent[k]) - t.logCoherent[k - 1];
            t.logIncoherentStep[k] =
                static_cast<double>(t.logIncoherent[k]) - t.logIncoherent[k - 1];
            t.logPhotoelectricStep[k] =
                static_cast<double>(t.logPhotoelectric[k]) - t.logPhotoelectric[k - 1];
        }
    }
    // Searching from row 2 keeps k - 1 at least 1 in the interpolation.
    buildSearchIndex(t.energyKeV.data(), 2, t.tissueRowCount, energySearchLimitKeV, t.energySearch);
    for (int bin = 1; bin <= InteractionData::binCount; ++bin) {
        // Needs energySearch, built just above. It goes through the same function as other
        // energies, so a bin's row equals a direct interpolation bit for bit.
        t.atBin[bin] = interpolateTissueCoefficients(t, binEnergy(bin));
        t.incoherentAtBin[bin] = incoherentConstants(binEnergy(bin));
    }

    for (int k = 1; k <= InteractionData::scatteringRowCount; ++k) {
        t.momentumTransfer[k] = data.momentumTransferGrid[k];
        t.coherentCumulative[k] = data.coherentCumulative[k];
        t.incoherentFunction[k] = data.incoherentFunction[k];
        if (k >= 2) {
            t.momentumTransferStep[k] = static_cast<double>(data.momentumTransferGrid[k]) -
                                        data.momentumTransferGrid[k - 1];
            t.coherentCumulativeStep[k] =
                static_cast<double>(data.coherentCumulative[k]) - data.coherentCumulative[k - 1];
            t.incoherentFunctionSlope[k] =
                (static_cast<double>(data.incoherentFunction[k]) - data.incoherentFunction[k - 1]) /
                t.momentumTransferStep[k];
        }
    }
    // Must be set before it is used as the key range of the coherent search index below.
    t.coherentCumulativeMax = data.coherentCumulativeMax;
    buildSearchIndex(t.momentumTransfer.data(), 2, InteractionData::scatteringRowCount, incoherentTestLimit,
                     t.momentumTransferSearch);
    buildSearchIndex(t.coherentCumulative.data(), 2, InteractionData::scatteringRowCount,
                     t.coherentCumulativeMax, t.coherentCumulativeSearch);
    t.incoherentFunctionMax = data.incoherentFunctionMax;

    for (int v = 0; v < TransportTables::uniformCount; ++v) {
        const float u = uniformFromValue(v);
        // For v = 0, u is 0 and the entry is minus infinity.
        t.logUniform[v] = std::log(static_cast<double>(u));
        // The angle is rounded to float before cos and sin, as the stored azimuth is in the
        // transport's formula.
        const float azimuth = stored((static_cast<double>(u) * enginePi) * 2.0);
        t.azimuth[v].cos = stored(std::cos(static_cast<double>(azimuth)));
        t.azimuth[v].sin = stored(std::sin(static_cast<double>(azimuth)));
    }
}

} // namespace orvcalc
