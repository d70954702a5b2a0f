// The engine's reading of its conditions file, as a run does it: read joken.dat, check it
// against the committed physics tables, derive the run quantities. IoError is the documented
// refusal; anything else (a crash, undefined behaviour, a leak, a hang) is a finding, and so is
// a file that passes the checks but derives quantities a run cannot use.

#include "fuzz_input_file.h"

#include "interaction_data.h"
#include "io_error.h"
#include "run_checks.h"
#include "run_conditions.h"

#include <cmath>

namespace {

const orvcalc::InteractionData& committedTables()
{
    static const orvcalc::InteractionData tables = [] {
        const std::string data = ORVELL_SOURCE_DIR "/data/";
        orvcalc::InteractionData loaded;
        orvcalc::loadSoftTissueTable(loaded, data + "ICRUSoft.dat");
        orvcalc::loadAirEnergyTransfer(loaded, data + "AirMUtr.dat");
        orvcalc::loadFilterAttenuation(loaded, data + "Mus.dat");
        return loaded;
    }();
    return tables;
}

// What the checks exist for: a checked file gives a usable spectrum and finite beam angles.
void requireUsable(const orvcalc::RunConditions& c)
{
    using orvell_fuzz::require;
    require(c.topEnergyBin >= 1 && c.topEnergyBin <= orvcalc::RunConditions::binCount,
            "the top energy bin lies in 1..300");
    require(std::isfinite(c.spectrumSum) && c.spectrumSum > 0, "the spectrum sum is positive");
    for (int bin = 1; bin <= orvcalc::RunConditions::binCount; ++bin)
        require(std::isfinite(c.spectrumFluence[bin]) && c.spectrumFluence[bin] >= 0
                    && c.spectrumFluence[bin] <= 1,
                "every normalised fluence lies in 0..1");
    require(std::isfinite(c.fullFanAngle) && std::isfinite(c.halfConeAngle),
            "the beam angles are finite");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("joken.dat");
    const orvcalc::InteractionData& tables = committedTables();
    try {
        orvcalc::RunConditions conditions = orvcalc::readRunConditions(file.write(data, size));
        orvcalc::checkRunConditions(conditions, tables, "joken.dat");
        orvcalc::deriveQuantities(conditions, "joken.dat");
        requireUsable(conditions);
    } catch (const orvell::IoError&) {
    }
    return 0;
}
