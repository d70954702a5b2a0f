#pragma once
// The engine's command line. Without options the engine runs its exact mode: the rules bit
// for bit, on one core, as it always has. The options select the parallel mode: the same
// simulation on independent random streams, on every core and, in the MPI build, on many
// machines, with the statistical uncertainty of every cell.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvcalc {

// What each flight of a photon scores.
enum class Scoring {
    collision, // the energy deposited at each interaction, where it happens
    track,     // the expected deposit along each flight, in every cell it crosses
};

// How the scan and the reference are modelled.
enum class SourceModel {
    specified, // the engine's rules: nine tube positions, its entry-point rules, the window reference
    refined,   // a continuous rotation, exact entry points, the reference at the rotation centre
};

// How the source spreads its photons over the beam's pyramid.
enum class Emission {
    // Fan and cone angles uniform, as the engine's rules draw them: per solid angle, the edges
    // of a wide fan get more photons than the centre (5 % more at 18 degrees).
    uniformAngle,
    // Uniform per solid angle, as a focal spot emits: the same draws, each photon weighted by
    // the solid angle of its direction relative to the central ray's.
    isotropic,
};

struct RunOptions {
    bool parallel = false; // any option of the parallel mode was given
    int threads = 0;       // 0: one per core
    std::uint32_t seed = 1;
    int batches = 64;
    Scoring scoring = Scoring::track;
    SourceModel model = SourceModel::refined;
    Emission emission = Emission::uniformAngle;
    bool help = false;
    bool version = false;
};

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the options after the program name. Throws OptionError with a message naming the
// option for anything it cannot use.
RunOptions parseRunOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string optionsHelp();

// The project's version, as --version prints it.
const char* engineVersion();

const char* scoringName(Scoring scoring);
const char* modelName(SourceModel model);
const char* emissionName(Emission emission);

} // namespace orvcalc
