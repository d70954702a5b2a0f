// The front end's reader of spectrum files: readSpectrumComment (shown when a file is chosen)
// and readSpectrumFile. SpectrumFileError is the documented refusal; anything else (a crash,
// undefined behaviour, a leak, a hang) is a finding.

#include "fuzz_input_file.h"

#include "spectrum_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("spectrum.csv");
    const std::string& path = file.write(data, size);
    try {
        readSpectrumComment(path);
    } catch (const SpectrumFileError&) {
    }
    try {
        SpectrumData spectrum = readSpectrumFile(path);
        orvell_fuzz::require(spectrum.lastDirection >= 0
                                 && spectrum.lastDirection <= SpectrumData::maxLastDirection,
                             "N lies in 0..25");
    } catch (const SpectrumFileError&) {
    }
    return 0;
}
