/*
 * Turns the words after the program name into a RunOptions and supplies the --help text, the
 * version string and the names the three enums print as. parseRunOptions reads the arguments once,
 * left to right. It splits any "--name=value" word, sets the help and version flags, and for each
 * of the six value options takes the value from after '=' or from the next argument. Numbers go
 * through wholeNumber for their range checks. Each of the six options marks the run as parallel,
 * and an argument it cannot use throws OptionError naming the option.
 */
#include "run_options.h"

#include <charconv>
#include <limits>

namespace orvcalc {

namespace {

// A whole number from `text` within [lowest, highest]; the option names the message.
long long wholeNumber(const std::string& option, const std::string& text, long long lowest,
                      long long highest)
{
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading '+' or whitespace; a value beyond long long sets an error and is
    // reported as not a whole number.
    const auto [end, error] = std::from_chars(first, last, value);
    // end != last rejects trailing characters, so "12x" fails here even though "12" parsed.
    if (text.empty() || error != std::errc() || end != last)
        throw OptionError(option + ": \"" + text + "\" is not a whole number");
    // Negative text such as "-5" parses and then fails this check; for --threads, "4097" reports
    // "out of range (0 to 4096)".
    if (value < lowest || value > highest)
        throw OptionError(option + ": " + text + " is out of range (" + std::to_string(lowest) +
                          " to " + std::to_string(highest) + ")");
    return value;
}

} // namespace

const char* engineVersion() { return ORVELL_VERSION; }

// The names match the words the parser accepts, so a printed name can be passed back as the
// option's value.
const char* scoringName(Scoring scoring) { return scoring == Scoring::track ? "track" : "collision"; }
const char* modelName(SourceModel model) { return model == SourceModel::refined ? "refined" : "specified"; }
const char* emissionName(Emission emission)
{
    return emission == Emission::isotropic ? "isotropic" : "uniform-angle";
}

RunOptions parseRunOptions(const std::vector<std::string>& arguments)
{
    RunOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool hasValue = false;
        // Only a word starting with "--" is split, at its first '=': "--seed=7" gives option
        // "--seed" and value "7", while "-h=1" stays whole and is unknown.
        if (const std::size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            hasValue = true;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        if (option != "--threads" && option != "--seed" && option != "--batches" &&
            option != "--scoring" && option != "--model" && option != "--emission")
            throw OptionError("unknown option \"" + arguments[i] + "\" (see --help)");
        if (!hasValue) {
            if (i + 1 >= arguments.size()) throw OptionError(option + ": a value is missing");
            // The next argument is taken whatever it looks like: "--seed --threads" makes
            // "--threads" the seed's text, which then fails as not a whole number.
            value = arguments[++i];
        }
        // Set once the option is known and has a value, before the value is checked; a repeated
        // option simply overwrites, so the last one wins.
        options.parallel = true;
        if (option == "--threads") {
            options.threads = static_cast<int>(wholeNumber(option, value, 0, 4096));
        } else if (option == "--seed") {
            // The upper bound is the largest uint32_t, so the cast cannot wrap.
            options.seed = static_cast<std::uint32_t>(
                wholeNumber(option, value, 0, std::numeric_limits<std::uint32_t>::max()));
        } else if (option == "--batches") {
            // At least 2 batches, as the help text states.
            options.batches = static_cast<int>(wholeNumber(option, value, 2, 100000));
        } else if (option == "--scoring") {
            if (value == "collision") options.scoring = Scoring::collision;
            else if (value == "track") options.scoring = Scoring::track;
            else throw OptionError("--scoring: \"" + value + "\" is neither track nor collision");
        } else if (option == "--emission") {
            if (value == "uniform-angle") options.emission = Emission::uniformAngle;
            else if (value == "isotropic") options.emission = Emission::isotropic;
            else throw OptionError("--emission: \"" + value + "\" is neither uniform-angle nor isotropic");
        } else {
            if (value == "specified") options.model = SourceModel::specified;
            else if (value == "refined") options.model = SourceModel::refined;
            else throw OptionError("--model: \"" + value + "\" is neither refined nor specified");
        }
    }
    return options;
}

std::string optionsHelp()
{
    // The defaults and ranges stated here must match RunOptions' initialisers (threads 0, seed 1,
    // batches 64, track, refined, uniform-angle) and the bounds passed to wholeNumber.
    return "usage: orvcalc [options]\n"
           "\n"
           "Runs the simulation of joken.dat in the current directory and writes the result\n"
           "file it names. Without options: the exact mode, the engine's rules bit for bit on\n"
           "one core. Any of the options below selects the parallel mode, which also writes\n"
           "the standard error of every cell beside the result (RESULT.orv2.sigma).\n"
           "\n"
           "  --threads N      run on N threads; 0 (the default) takes one per core\n"
           "  --seed S         an independent repetition (0 to 4294967295, default 1)\n"
           "  --batches B      batches the histories are split into for the statistics\n"
           "                   (2 to 100000, default 64)\n"
           "  --scoring track|collision\n"
           "                   track: the expected deposit along each flight (default);\n"
           "                   collision: the deposit at each interaction\n"
           "  --model refined|specified\n"
           "                   refined: continuous rotation, exact entry points, the\n"
           "                   reference kerma at the rotation centre (default);\n"
           "                   specified: the engine's scan rules (nine tube positions)\n"
           "  --emission uniform-angle|isotropic\n"
           "                   uniform-angle: fan and cone angles drawn uniformly, as the\n"
           "                   engine's rules (default); isotropic: uniform per solid angle,\n"
           "                   as a focal spot emits (up to 5 % fewer photons per solid\n"
           "                   angle at the edges of a wide beam)\n"
           "  --version        the version\n"
           "  --help           this text\n"
           "\n"
           "The same seed and batches give the same result files for any number of threads\n"
           "(and, with orvcalc-mpi under mpirun, of processes).\n";
}

} // namespace orvcalc
