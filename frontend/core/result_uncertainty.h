#pragma once
// The uncertainty sidecar a parallel run writes beside its result: "NAME.orv2.sigma" (it does
// not match "*.orv2", so the file list never shows it). Text, lines ending in CR LF or LF:
//
//   Orvell uncertainty 1
//   key: value             any order, unknown keys ignored, up to a line that is exactly
//   ...                    "data"; "result crc32" (8 lower-case hex digits, the CRC-32 of the
//   data                   whole result file) is required
//   12000 lines of 200 E9.3 fields, read as tokens like the result: the standard error of
//   the dose, in the result's units, for component 1, then 2, then the total (its own
//   statistics); within each, planes 1..40, rows 1..100, each line cells 1..200.
//
// A sidecar whose checksum is not the loaded result's is stale and ignored; a missing one is
// normal (exact runs write none).

#include "result_dose.h"

#include <map>
#include <optional>
#include <string>

// The sidecar's name for a result file's name: spec01.orv2 -> spec01.orv2.sigma.
std::string uncertaintyFileName(const std::string& resultFileName);

struct UncertaintyHeader {
    std::string resultCrc32;                   // as written: 8 lower-case hex digits
    std::map<std::string, std::string> values; // every key, "result crc32" included
    // A value by key, or empty.
    std::string value(const std::string& key) const;
};

struct ResultUncertainty {
    UncertaintyHeader header;
    // Standard errors indexed like ResultDose: component 1 primary, 2 scattered, 0 the total.
    ResultDose standardError;
};

// The lines up to "data". Throws ResultFileError naming the file and the line when the file
// cannot be opened or its header is malformed.
UncertaintyHeader readUncertaintyHeader(const std::string& fileName);

// The whole sidecar. Throws ResultFileError naming the file and the line (and the cell) for a
// malformed header, too few values, a token that is no number, or a negative or too large
// standard error.
ResultUncertainty readResultUncertainty(const std::string& fileName);

// What the results window found beside a result.
struct SidecarStatus {
    enum class State {
        none,      // no sidecar: an exact run
        stale,     // its checksum is not the result's: ignored
        malformed, // it could not be read: ignored, `problem` says why
        valid,
    };
    State state = State::none;
    UncertaintyHeader header; // valid and stale only
    LocalText problem;        // malformed only
};

// Looks at the sidecar of `resultFileName` (its header only) and compares its checksum with
// the result file's bytes.
SidecarStatus inspectSidecar(const std::string& resultFileName);

// The sidecar of a result being loaded: its status and, when valid, its standard errors. A
// sidecar that cannot be read whole is malformed (the result still loads without it).
struct LoadedSidecar {
    SidecarStatus status;
    std::optional<ResultUncertainty> uncertainty;
};
LoadedSidecar loadSidecar(const std::string& resultFileName);

// The extra header-display line of a valid sidecar ("    refined, track, seed 7"), or of a
// stale one ("    (uncertainty file out of date: ignored)"); nothing without a sidecar.
std::optional<std::string> sidecarHeaderLine(const SidecarStatus& status);
