#pragma once
// How the set-up window has the engine run: the exact single-core mode (the default: the
// engine started without options, exactly as always), or the parallel mode on N threads with
// the refined model and track-length scoring, which also writes the uncertainty sidecar.

#include <QStringList>

class QSettings;

struct EngineRun {
    enum class Mode { exact, parallel };
    Mode mode = Mode::exact;
    int threads = 1; // parallel only: the engine's --threads N (at least 1)
    friend bool operator==(const EngineRun&, const EngineRun&) = default;
};

// The engine's command-line options for a run: none for the exact mode;
// "--threads N --model refined --scoring track" for the parallel mode.
QStringList engineArguments(const EngineRun& run);

// The cores of this machine (at least 1): the parallel run's default thread count.
int machineCores();

// The remembered choice (exact, when nothing is remembered or what is stored is no choice);
// a remembered thread count is kept within 1 .. machineCores().
EngineRun loadEngineRun(const QSettings& settings);
void saveEngineRun(QSettings& settings, const EngineRun& run);
