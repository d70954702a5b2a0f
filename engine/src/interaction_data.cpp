/*
 * Reads the run's three data files into InteractionData, checking each record as it is read and
 * throwing a read error naming the file and line at the first value that would break the
 * transport. The soft-tissue file gives a row count, a header value, the tissue coefficient rows
 * and then the scattering-function rows. Once it is read, the last incoherent function and
 * coherent cumulative become the maxima, and the tissue logarithms are taken. The air and filter
 * files give one record per energy bin, of which one coefficient each is kept.
 */
#include "interaction_data.h"

#include "data_location.h"
#include "engine_constants.h"
#include "io_error.h"
#include "transport_tables.h"
#include "text_layout.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace orvcalc {

using orvell::FixedRecord;
using orvell::TextInput;
using orvell::throwReadError;

namespace {

// The highest photon energy of a run (bin 300) must lie inside the tissue table, and the
// momentum-transfer grid must reach the limit below which the transport looks up the
// incoherent function.
constexpr float highestTissueEnergyKeV = static_cast<float>(highestPhotonEnergyKeV);
constexpr float incoherentLookupLimit = static_cast<float>(incoherentTestLimit);

float toFloat(double value) { return static_cast<float>(value); }
// The logarithm is taken in double and rounded once to float.
float logOf(float value) { return toFloat(std::log(static_cast<double>(value))); }

std::string shown(float value)
{
    // 32 characters are ample for a float in %g, which prints at most six significant digits with
    // sign, point and exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A coefficient that is zero, negative or infinite would break the logarithms or the
// probabilities of the transport.
void requirePositive(const TextInput& in, float value, const std::string& what)
{
    // Written as a negated test so that a NaN, for which every comparison is false, also fails.
    if (!(std::isfinite(value) && value > 0.0f))
        throwReadError(in.fileName(), in.lineNumber(),
                       what + " as a positive number, found " + shown(value));
}

std::string rowName(const char* table, int row, int rows)
{
    return std::string(table) + " " + std::to_string(row) + " of " + std::to_string(rows);
}

void readTissueRows(InteractionData& data, TextInput& in)
{
    const int rows = data.tissueRowCount;
    for (int i = 1; i <= rows; ++i) {
        const std::string row = rowName("tissue row", i, rows);
        FixedRecord record(in, in.nextRecord(row + " (E9.3,3E10.3)"));
        float energyMeV = record.real(9, 3, row + " energy in MeV (E9.3)");
        // The file gives MeV; the product is formed in double and rounded once to float.
        data.energyKeV[i] = toFloat(static_cast<double>(energyMeV) * 1000.0);
        data.coherent[i] = record.real(10, 3, row + " coherent coefficient (E10.3)");
        data.incoherent[i] = record.real(10, 3, row + " incoherent coefficient (E10.3)");
        data.photoelectric[i] = record.real(10, 3, row + " photoelectric coefficient (E10.3)");

        requirePositive(in, data.energyKeV[i], row + " energy");
        requirePositive(in, data.coherent[i], row + " coherent coefficient");
        requirePositive(in, data.incoherent[i], row + " incoherent coefficient");
        requirePositive(in, data.photoelectric[i], row + " photoelectric coefficient");
        // Energies must strictly increase; an equal pair fails as well, since only a greater value
        // passes.
        if (i > 1 && !(data.energyKeV[i] > data.energyKeV[i - 1]))
            throwReadError(in.fileName(), in.lineNumber(),
                           row + " energy above the previous " + shown(data.energyKeV[i - 1]) +
                               " keV, found " + shown(data.energyKeV[i]) + " keV");
    }
    // Checked after the loop, against the highest photon energy of a run, 150 keV (bin 300 at 0.5
    // keV).
    if (!(data.energyKeV[rows] > highestTissueEnergyKeV))
        throwReadError(in.fileName(), in.lineNumber(),
                       "a last tissue energy above 150 keV, found " +
                           shown(data.energyKeV[rows]) + " keV");
}

// The samplers repeat until they accept a candidate. A photon of the lowest energy, 5 keV, can
// only scatter with momentum transfers up to 5 / 12.4 per angstrom: the coherent cumulative and
// the incoherent function must hold a share of their totals there, or a scatter at that energy
// would hardly ever (or never) be accepted. With at least 10^-6 of each, a scatter needs fewer
// than 2 10^6 candidates on average at any energy.
void requireLowMomentumTransfer(const InteractionData& data, const TextInput& in)
{
    constexpr float lowest = 5.0f / 12.4f;
    constexpr double share = 1e-6;
    // Starting at 2 keeps k - 1 a valid row; the loop stops at the last row, so k never passes the
    // table.
    int k = 2;
    while (k < InteractionData::scatteringRowCount && data.momentumTransferGrid[k] <= lowest) ++k;
    const double x0 = data.momentumTransferGrid[k - 1], x1 = data.momentumTransferGrid[k];
    // The checks made before this call (first point 0, each point above the last, last at least
    // 10) guarantee x0 <= 0.403 < x1, so f lies in [0, 1). With points 0.4 and 0.5, f = (0.40323 -
    // 0.4) / 0.1, about 0.032.
    const double f = (lowest - x0) / (x1 - x0);
    const auto at = [&](const auto& column) { return column[k - 1] + (column[k] - column[k - 1]) * f; };
    // The scattering rows were the last records read, so counting back from the current line gives
    // the file line of row k.
    const int line = in.lineNumber() - InteractionData::scatteringRowCount + k;
    const double coherent = at(data.coherentCumulative), incoherent = at(data.incoherentFunction);
    if (!(coherent >= share * data.coherentCumulative[InteractionData::scatteringRowCount]))
        throwReadError(in.fileName(), line,
                       "a coherent cumulative of at least 1e-06 of its total up to a momentum "
                       "transfer of 0.403 (where 5 keV photons scatter), found " + shown(coherent));
    if (!(incoherent >= share * data.incoherentFunction[InteractionData::scatteringRowCount]))
        throwReadError(in.fileName(), line,
                       "an incoherent function of at least 1e-06 of its last value at a momentum "
                       "transfer of 0.403 (where 5 keV photons scatter), found " + shown(incoherent));
}

void readScatteringRows(InteractionData& data, TextInput& in)
{
    constexpr int rows = InteractionData::scatteringRowCount;
    for (int i = 1; i <= rows; ++i) {
        const std::string row = rowName("scattering-function row", i, rows);
        FixedRecord record(in, in.nextRecord(row + " (E10.3,2E12.5)"));
        data.momentumTransferGrid[i] = record.real(10, 3, row + " momentum transfer (E10.3)");
        data.coherentCumulative[i] = record.real(12, 5, row + " coherent cumulative (E12.5)");
        data.incoherentFunction[i] = record.real(12, 5, row + " incoherent function (E12.5)");

        const float x = data.momentumTransferGrid[i];
        // Row 1 must be exactly 0 and each later point strictly above its predecessor, so
        // neighbouring points bound a non-empty interval and the division by x1 - x0 in
        // requireLowMomentumTransfer is never by zero.
        if (i == 1 ? !(x == 0.0f) : !(x > data.momentumTransferGrid[i - 1]))
            throwReadError(in.fileName(), in.lineNumber(),
                           row + " momentum transfer " +
                               (i == 1 ? std::string("of 0 (the grid starts at 0)")
                                       : "above the previous " +
                                             shown(data.momentumTransferGrid[i - 1])) +
                               ", found " + shown(x));
        const float c = data.coherentCumulative[i];
        // The cumulative may stay level but never fall; row 1 only has to be at least 0.
        if (i == 1 ? !(c >= 0.0f) : !(c >= data.coherentCumulative[i - 1]))
            throwReadError(in.fileName(), in.lineNumber(),
                           row + " coherent cumulative " +
                               (i == 1 ? std::string("of 0 (the grid starts at 0)")
                                       : "not below the previous " +
                                             shown(data.coherentCumulative[i - 1])) +
                               ", found " + shown(c));
        // A NaN fails the first comparison; the finiteness test catches positive infinity.
        if (!(data.incoherentFunction[i] >= 0.0f && std::isfinite(data.incoherentFunction[i])))
            throwReadError(in.fileName(), in.lineNumber(),
                           row + " incoherent function of at least 0, found " +
                               shown(data.incoherentFunction[i]));
    }
    // The grid must reach the limit below which the incoherent function is looked up.
    if (!(data.momentumTransferGrid[rows] >= incoherentLookupLimit))
        throwReadError(in.fileName(), in.lineNumber(),
                       "a last momentum transfer of at least 10, found " +
                           shown(data.momentumTransferGrid[rows]));
    // These last values become the maxima in loadSoftTissueTable, so zero is refused for them.
    requirePositive(in, data.coherentCumulative[rows], "the last coherent cumulative");
    requirePositive(in, data.incoherentFunction[rows], "the last incoherent function");
    // Run last, since it needs the whole grid and both columns already checked.
    requireLowMomentumTransfer(data, in);
}

} // namespace

void loadSoftTissueTable(InteractionData& data, const std::string& fileName)
{
    {
        TextInput in(fileName);
        data.tissueRowCount = in.readFreeInteger("the number of tissue rows");
        // The count bounds the rows indexed 1 to tissueRowCount, which must fit within
        // tissueCapacity.
        if (data.tissueRowCount < 2 || data.tissueRowCount > InteractionData::tissueCapacity)
            throwReadError(fileName, in.lineNumber(),
                           "a number of tissue rows from 2 to 35, found " +
                               std::to_string(data.tissueRowCount));
        data.tissueHeaderValue = in.readFreeReal("the header value");
        readTissueRows(data, in);
        readScatteringRows(data, in);
    }
    // For the cumulative the last row is the largest, by the non-decreasing check in
    // readScatteringRows.
    data.incoherentFunctionMax = data.incoherentFunction[InteractionData::scatteringRowCount];
    data.coherentCumulativeMax = data.coherentCumulative[InteractionData::scatteringRowCount];

    // Logarithms are taken only after every coefficient has passed requirePositive, so none is of
    // zero or a negative number.
    computeTissueLogarithms(data);
}

void loadAirEnergyTransfer(InteractionData& data, const std::string& fileName)
{
    TextInput in(fileName);
    for (int i = 1; i <= InteractionData::binCount; ++i) {
        const std::string row = rowName("air record", i, InteractionData::binCount);
        FixedRecord record(in, in.nextRecord(row + " (E9.3,E12.4)"));
        // The energy field is read only to move past it in the record.
        record.real(9, 3, row + " energy (E9.3)"); // the bin's energy is 0.5 i keV
        data.airEnergyTransfer[i] = record.real(12, 4, row + " energy-transfer coefficient (E12.4)");
        requirePositive(in, data.airEnergyTransfer[i], row + " energy-transfer coefficient");
    }
}

void loadFilterAttenuation(InteractionData& data, const std::string& fileName)
{
    TextInput in(fileName);
    for (int i = 1; i <= InteractionData::binCount; ++i) {
        const std::string row = rowName("filter record", i, InteractionData::binCount);
        FixedRecord record(in, in.nextRecord(row + " (E10.3,4E13.5)"));
        record.real(10, 3, row + " energy (E10.3)"); // the bin's energy is 0.5 i keV
        // Fields two, four and five are read only to move through the record; the third is the one
        // kept.
        record.real(13, 5, row + " second field (E13.5)");
        data.filterAttenuation[i] = record.real(13, 5, row + " attenuation coefficient (E13.5)");
        record.real(13, 5, row + " fourth field (E13.5)");
        record.real(13, 5, row + " fifth field (E13.5)");
        requirePositive(in, data.filterAttenuation[i], row + " attenuation coefficient");
    }
}

void computeTissueLogarithms(InteractionData& data)
{
    for (int i = 1; i <= data.tissueRowCount; ++i) {
        data.logEnergyKeV[i] = logOf(data.energyKeV[i]);
        data.logCoherent[i] = logOf(data.coherent[i]);
        data.logIncoherent[i] = logOf(data.incoherent[i]);
        data.logPhotoelectric[i] = logOf(data.photoelectric[i]);
    }
}

void loadInteractionData(InteractionData& data, std::ostream& console)
{
    const DataFiles files = locateDataFiles(installedDataDirectory());
    // The note is printed only when a data directory was found installed.
    if (!files.installed.empty())
        console << installedDataNote(files) << std::endl;
    // Each load throws on its first bad record, so a failure stops before the later files are
    // read.
    loadSoftTissueTable(data, files.softTissue);
    loadAirEnergyTransfer(data, files.airEnergyTransfer);
    loadFilterAttenuation(data, files.filterAttenuation);
}

} // namespace orvcalc
