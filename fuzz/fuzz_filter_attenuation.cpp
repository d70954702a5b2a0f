// The engine's loader of Mus.dat (the filter's attenuation per bin). IoError is the documented
// refusal; anything else (a crash, undefined behaviour, a leak, a hang) is a finding, and so is
// an accepted table with a coefficient that is not a positive number.

#include "fuzz_input_file.h"

#include "interaction_data.h"
#include "io_error.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("Mus.dat");
    orvcalc::InteractionData tables;
    try {
        orvcalc::loadFilterAttenuation(tables, file.write(data, size));
    } catch (const orvell::IoError&) {
        return 0;
    }
    for (int bin = 1; bin <= orvcalc::InteractionData::binCount; ++bin)
        orvell_fuzz::require(std::isfinite(tables.filterAttenuation[bin])
                                 && tables.filterAttenuation[bin] > 0,
                             "every attenuation coefficient is positive and finite");
    return 0;
}
