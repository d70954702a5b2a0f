#pragma once
// The set-up window's checks before it writes joken.dat: what it refuses (the input error
// message) and what it only warns about. Values are checked as joken.dat will carry them,
// after each pattern's rounding, against the limits the engine checks too. Texts are made to
// be shown in the windows' language.

#include "conditions_writer.h"
#include "local_text.h"

#include <optional>
#include <string>

// The first refusal, in this order: the body-axis beam size below 1 cm and the rotation size
// below 10 cm (checked on the typed numbers), then the beam sizes, a, b, the source-axis
// distance, the history count and the result name. Nothing when everything can be run.
std::optional<LocalText> setupInputProblem(const SetupInputs& inputs);

// A phantom larger than the dose grid (a + b above 40 cm or b above 20 cm) runs, but the dose
// beyond the grid is not recorded: the warning to show, or nothing.
std::optional<LocalText> setupInputWarning(const SetupInputs& inputs);
