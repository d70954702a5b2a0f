// orvcalc: one cone-beam CT dose simulation per start, in the current directory. Without
// options the exact mode; with options the parallel mode (see --help).

#include "engine_state.h"
#include "parallel/batch_exchange.h"
#include "parallel/parallel_sequence.h"
#include "replace_file.h"
#include "run_options.h"
#include "run_sequence.h"

#include <iostream>

namespace {
orvcalc::EngineState state; // the whole run's state, in static storage
}

int main(int argc, char** argv)
{
    auto exchange = orvcalc::parallel::makeBatchExchange(argc, argv);
    orvcalc::RunOptions options;
    try {
        options = orvcalc::parseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const orvcalc::OptionError& error) {
        if (exchange->rank() == 0) std::cerr << "orvcalc: " << error.what() << std::endl;
        return 1;
    }
    if (options.help || options.version) {
        if (exchange->rank() == 0)
            std::cout << (options.help ? orvcalc::optionsHelp()
                                       : std::string("orvcalc ") + orvcalc::engineVersion() + "\n");
        return 0;
    }
    orvell::removeTemporariesOnSignals(); // a run stopped halfway leaves no temporary behind
    orvcalc::Console console{std::cin, std::cout, std::cerr};
    if (!options.parallel && !exchange->parallelOnly()) return orvcalc::runEngine(state, console);
    return orvcalc::parallel::runParallelEngine(state, console, options, *exchange);
}
