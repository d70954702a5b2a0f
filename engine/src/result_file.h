#pragma once
// The result file: line 1 the spectrum name (A30), lines 2 to 6 the geometry (F5.1), line 7 the
// history count (E8.2), then 8000 lines of 200 E9.3 doses: component 1 then 2, within each iy
// 1..40, within that iz 1..100, each line ix 1..200. Lines end in CR LF.

#include <cstdint>
#include <string>

namespace orvell {
class FileReplacement;
}

namespace orvcalc {

struct DoseGrid;
struct RunConditions;

// The size of every result file in bytes: its layout is fixed.
std::uint64_t resultFileSize();

// Writes the result into `file` and commits it under its final name. Throws IoError naming the
// result when it cannot be written; the earlier file of that name then stays as it was.
void writeResultFile(orvell::FileReplacement& file, const RunConditions& conditions,
                     const DoseGrid& grid);

// Appends one E9.3 field to `out`: the same text as appendE(out, value, 9, 3), faster.
void appendDoseField(std::string& out, float value);

} // namespace orvcalc
