/*
 * Writes a parallel run's uncertainty sidecar as one text stream: header keys, a "data" line, then
 * one line per (component, iy, iz) of scaled standard errors. The text is built in a string,
 * flushed to the file whenever it passes 1 MiB, and committed once the last line is written.
 */
#include "uncertainty_file.h"

#include "../dose_grid.h"
#include "../result_file.h"
#include "crc32.h"
#include "replace_file.h"

#include <cstdio>

namespace orvcalc::parallel {

namespace {
constexpr const char* lineEnd = "\r\n";
// Component 0 (the total) is written last, after 1 and 2.
constexpr int componentOrder[] = {1, 2, 0};
} // namespace

std::string uncertaintyFileName(const std::string& resultFileName) { return resultFileName + ".sigma"; }

std::uint64_t uncertaintyDataSize()
{
    // Each data line holds lateralCount fields of 9 bytes plus the 2-byte CR LF, and there is one
    // line per component (3), iy and iz.
    return 3ull * DoseGrid::bodyAxisCount * DoseGrid::thicknessCount * (DoseGrid::lateralCount * 9 + 2);
}

void writeUncertaintyFile(orvell::FileReplacement& file, const SidecarHeader& h,
                          const BatchStatistics& statistics, double perDose)
{
    char relative[32];
    std::snprintf(relative, sizeof relative, "%.3E", h.referenceRelativeError);
    std::string text = std::string("Orvell uncertainty 1") + lineEnd;
    text += "result: " + h.resultFileName + lineEnd;
    text += "result crc32: " + orvell::crc32Text(h.resultCrc32) + lineEnd;
    text += std::string("mode: parallel") + lineEnd;
    text += "model: " + h.model + lineEnd;
    text += "scoring: " + h.scoring + lineEnd;
    if (!h.emission.empty()) text += "emission: " + h.emission + lineEnd;
    text += "seed: " + std::to_string(h.seed) + lineEnd;
    char histories[32];
    // The float history count is written in scientific form with three decimals, like the relative
    // error.
    std::snprintf(histories, sizeof histories, "%.3E", static_cast<double>(h.historyCount));
    text += std::string("histories: ") + histories + lineEnd;
    text += "batches: " + std::to_string(h.batches) + lineEnd;
    text += "reference: " + h.reference + lineEnd;
    text += std::string("reference relative standard error: ") + relative + lineEnd;
    text += std::string("data") + lineEnd;
    for (int component : componentOrder) {
        for (int iy = 1; iy <= DoseGrid::bodyAxisCount; ++iy)
            for (int iz = 1; iz <= DoseGrid::thicknessCount; ++iz) {
                // Each field is the tally's standard error times perDose, narrowed to float.
                for (int ix = 1; ix <= DoseGrid::lateralCount; ++ix)
                    appendDoseField(text, static_cast<float>(
                                              statistics.standardError(
                                                  component, DoseGrid::offset(1, ix, iy, iz)) *
                                              perDose));
                text += lineEnd;
                // Flushing at 1 MiB keeps the buffer small.
                if (text.size() > (1u << 20)) {
                    file.write(text);
                    text.clear();
                }
            }
    }
    file.write(text);
    file.commit();
}

} // namespace orvcalc::parallel
