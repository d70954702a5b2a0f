// The front end's reader of result files: readResultHeader (the file list) and readResultFile
// (the results window). ResultFileError is the documented refusal; anything else (a crash,
// undefined behaviour, a leak, a hang) is a finding. A complete file holds 1,600,000 values,
// so the mutated inputs mostly end early; fuzz/run.sh also feeds a complete file made by
// fuzz/make-result-seed.sh.
//
// The reader streams the file through a buffer of 256 KiB, which small inputs never fill. So
// each input is also read with blanks inserted after its first line, placing the end of the
// buffer's first fill among the input's first tokens (how far in varies with the input's
// size): what straddles it must be carried over into the next fill. Blanks separate tokens
// and start no line, so both reads must end alike: the same refusal, or the same values.

#include "fuzz_input_file.h"

#include "result_dose.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t readerBufferBytes = std::size_t{1} << 18;

// The input with blanks after its first line such that byte `size % 61` of the rest lies
// just beyond the first buffer fill; empty when the input has no line end to put them after.
std::string straddlingTheBuffer(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd + 1 + 61 >= readerBufferBytes)
        return {};
    const std::size_t head = lineEnd + 1;
    std::string shifted(text.substr(0, head));
    shifted.append(readerBufferBytes - head - size % 61, ' ');
    shifted.append(text.substr(head));
    return shifted;
}

// The file read whole, or the reader's refusal.
struct Outcome {
    std::optional<ResultFile> file;
    std::string refusal;
};

Outcome readWhole(const std::string& path)
{
    Outcome outcome;
    try {
        outcome.file = readResultFile(path);
    } catch (const ResultFileError& error) {
        outcome.refusal = error.what();
    }
    return outcome;
}

bool sameValues(const ResultFile& a, const ResultFile& b)
{
    const ResultHeader& x = a.header;
    const ResultHeader& y = b.header;
    if (x.title != y.title || x.sourceAxisDistance != y.sourceAxisDistance
        || x.beamSizeRotation != y.beamSizeRotation || x.beamSizeBodyAxis != y.beamSizeBodyAxis
        || x.phantomA != y.phantomA || x.phantomB != y.phantomB
        || x.historyCount != y.historyCount)
        return false;
    for (int component = 1; component <= 2; ++component)
        for (int y = 1; y <= ResultDose::planes; ++y)
            for (int z = 1; z <= ResultDose::depthCells; ++z)
                for (int x = 1; x <= ResultDose::lateralCells; ++x) {
                    const double p = a.dose(component, x, y, z);
                    const double q = b.dose(component, x, y, z);
                    if (std::memcmp(&p, &q, sizeof p) != 0)
                        return false;
                }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orvell_fuzz::InputFile file("result.orv2");
    const std::string& path = file.write(data, size);
    try {
        readResultHeader(path);
    } catch (const ResultFileError&) {
    }
    const std::string shifted = straddlingTheBuffer(data, size);
    if (shifted.empty()) {
        readWhole(path);
        return 0;
    }
    Outcome plain = readWhole(path);
    file.write(reinterpret_cast<const std::uint8_t*>(shifted.data()), shifted.size());
    Outcome straddling = readWhole(path);
    orvell_fuzz::require(plain.refusal == straddling.refusal
                             && plain.file.has_value() == straddling.file.has_value()
                             && (!plain.file || sameValues(*plain.file, *straddling.file)),
                         "blanks that move the buffer's end change what the file reads as");
    return 0;
}
