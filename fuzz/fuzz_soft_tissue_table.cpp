// The engine's loader of ICRUSoft.dat (tissue coefficients and scattering functions). IoError
// is the documented refusal; anything else (a crash, undefined behaviour, a leak, a hang) is a
// finding, and so is a table it accepts whose logarithms the transport could not use.

#include "fuzz_input_file.h"

#include "interaction_data.h"
#include "io_error.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("ICRUSoft.dat");
    orvcalc::InteractionData tables;
    try {
        orvcalc::loadSoftTissueTable(tables, file.write(data, size));
    } catch (const orvell::IoError&) {
        return 0;
    }
    using orvell_fuzz::require;
    require(tables.tissueRowCount >= 2
                && tables.tissueRowCount <= orvcalc::InteractionData::tissueCapacity,
            "the tissue row count lies in 2..35");
    for (int i = 1; i <= tables.tissueRowCount; ++i)
        require(std::isfinite(tables.logEnergyKeV[i]) && std::isfinite(tables.logCoherent[i])
                    && std::isfinite(tables.logIncoherent[i])
                    && std::isfinite(tables.logPhotoelectric[i]),
                "the logarithms of every tissue row are finite");
    return 0;
}
