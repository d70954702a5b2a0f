// The front end's reader of result files: readResultHeader (the file list) and readResultFile
// (the results window). ResultFileError is the documented refusal; anything else (a crash,
// undefined behaviour, a leak, a hang) is a finding. A complete file holds 1,600,000 values,
// so the mutated inputs mostly end early; fuzz/run.sh also feeds a complete file made by
// fuzz/make-result-seed.sh.

#include "fuzz_input_file.h"

#include "result_dose.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("result.orv2");
    const std::string& path = file.write(data, size);
    try {
        readResultHeader(path);
    } catch (const ResultFileError&) {
    }
    try {
        readResultFile(path);
    } catch (const ResultFileError&) {
    }
    return 0;
}
