/*
 * Reads one column out of the 300-record, fixed-width per-bin tables. readColumn walks each record
 * field by field up to the wanted field, and the two public readers supply the layout and the
 * field to keep for the aluminium attenuation file and for the air energy-transfer file. A kept
 * value that is zero, negative, infinite or NaN stops the read with an error naming the bin and
 * the layout.
 */
#include "bin_tables.h"

#include "io_error.h"
#include "text_layout.h"

#include <cmath>
#include <vector>

using orvell::TextInput;
using orvell::FixedRecord;
using orvell::throwReadError;

namespace {

// Width and decimal count of one fixed-width field, passed as they stand to FixedRecord::real.
struct Field {
    int width;
    int decimals;
};

// Reads 300 records of `layout` and keeps field `kept` (0-based) of each.
BinValues readColumn(const std::string& fileName, const std::vector<Field>& layout, int kept,
                     const std::string& quantity)
{
    TextInput in(fileName);
    BinValues values{};
    for (int index = 0; index < binCount; ++index) {
        std::string what = quantity + " of bin " + std::to_string(index + 1);
        FixedRecord record(in, in.nextRecord(what));
        // Fields before `kept` are read only to move past them. Fields after it are never read, so
        // their content is not checked.
        for (int f = 0; f <= kept; ++f) {
            float value = record.real(layout[f].width, layout[f].decimals, what);
            if (f == kept) values[index] = value;
        }
        // The negated comparison also rejects NaN, which fails every comparison; isfinite then
        // rejects infinity.
        if (!(values[index] > 0.0) || !std::isfinite(values[index]))
            throwReadError(fileName, in.lineNumber(), what + " as a positive finite number");
    }
    return values;
}

} // namespace

BinValues readAluminiumAttenuation(const std::string& fileName)
{
    // Field 2 (0-based) is the linear attenuation; the two fields after it are left unread.
    return readColumn(fileName, {{10, 3}, {13, 5}, {13, 5}}, 2,
                      "the aluminium attenuation coefficient (third field of E10.3,4E13.5)");
}

BinValues readAirEnergyTransfer(const std::string& fileName)
{
    return readColumn(fileName, {{9, 3}, {12, 4}}, 1,
                      "the air energy-transfer coefficient (second field of E9.3,E12.4)");
}
