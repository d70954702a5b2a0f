// The engine's loader of AirMUtr.dat (air energy-transfer coefficient per bin). IoError is the
// documented refusal; anything else (a crash, undefined behaviour, a leak, a hang) is a
// finding, and so is an accepted table with a coefficient that is not a positive number.

#include "fuzz_input_file.h"

#include "interaction_data.h"
#include "io_error.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("AirMUtr.dat");
    orvcalc::InteractionData tables;
    try {
        orvcalc::loadAirEnergyTransfer(tables, file.write(data, size));
    } catch (const orvell::IoError&) {
        return 0;
    }
    for (int bin = 1; bin <= orvcalc::InteractionData::binCount; ++bin)
        orvell_fuzz::require(std::isfinite(tables.airEnergyTransfer[bin])
                                 && tables.airEnergyTransfer[bin] > 0,
                             "every air coefficient is positive and finite");
    return 0;
}
