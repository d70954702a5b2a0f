#pragma once
// Turns the set-up window's inputs and the loaded spectrum into joken.dat, the conditions file
// the engine reads: 9 header records, N+1 filtration records and 300 spectrum records, each
// ended by CR LF.

#include "local_error.h"
#include "spectrum_data.h"

#include <stdexcept>
#include <string>
#include <vector>

// The set-up window's inputs as typed; numbers are taken from the start of each text.
struct SetupInputs {
    std::string spectrumFileName; // name only, as listed (empty when nothing is selected)
    std::string resultName;       // without extension
    std::string sourceAxisDistance = "60";
    std::string beamSizeRotation = "40";
    std::string beamSizeBodyAxis = "10";
    std::string phantomFlatLength = "20";
    std::string phantomThickness = "20";
    std::string historyCount = "1000000000";
};

// The patterns of the geometry records (3 to 7) and of the history count (record 8).
inline constexpr const char* geometryPattern = "000.0";
inline constexpr const char* historyPattern = "0.000E+00";
// Record 2 is the result name followed by this.
inline constexpr const char* resultExtension = ".orv2";

class ConditionsError : public LocalError {
public:
    using LocalError::LocalError;
};

// The records of joken.dat, without line ends. Throws ConditionsError when a value cannot be
// written by its pattern (an infinite number).
std::vector<std::string> conditionsRecords(const SetupInputs& inputs, const SpectrumData& spectrum);

// Writes the records, each ended by CR LF, under a unique temporary name beside `path` and
// renames the complete file to `path`, so no reader ever sees half a file and a temporary
// left by a killed writer never blocks a later one. Throws ConditionsError naming the file
// and the reason; the file under `path` is then left as it was.
void writeConditionsFile(const std::string& path, const std::vector<std::string>& records);
