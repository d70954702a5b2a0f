/*
 * Turns the set-up window's run choice into engine options and keeps it in QSettings under two
 * keys. A missing or unreadable stored value falls back to a default.
 */
#include "engine_run.h"

#include <QSettings>
#include <QThread>

#include <algorithm>

namespace {

const char* const modeKey = "setup/engineRun";
const char* const threadsKey = "setup/engineThreads";

} // namespace

QStringList engineArguments(const EngineRun& run)
{
    if (run.mode == EngineRun::Mode::exact)
        return {};
    // A thread count below 1 is raised to 1, so threads 0 still gives "--threads 1".
    return {QStringLiteral("--threads"), QString::number(std::max(1, run.threads)),
            QStringLiteral("--model"),   QStringLiteral("refined"),
            QStringLiteral("--scoring"), QStringLiteral("track")};
}

int machineCores() { return std::max(1, QThread::idealThreadCount()); }

EngineRun loadEngineRun(const QSettings& settings)
{
    EngineRun run;
    run.threads = machineCores();
    // Any stored mode other than "parallel", including none, leaves the exact mode.
    if (settings.value(QLatin1String(modeKey)).toString() == QLatin1String("parallel"))
        run.mode = EngineRun::Mode::parallel;
    bool whole = false;
    // `whole` says whether the stored value read as an integer. If not, the core count stays; if
    // so, it is clamped, so 64 on an 8-core machine becomes 8.
    const int threads = settings.value(QLatin1String(threadsKey)).toInt(&whole);
    if (whole)
        run.threads = std::clamp(threads, 1, machineCores());
    return run;
}

void saveEngineRun(QSettings& settings, const EngineRun& run)
{
    settings.setValue(QLatin1String(modeKey), run.mode == EngineRun::Mode::parallel
                                                  ? QStringLiteral("parallel")
                                                  : QStringLiteral("exact"));
    settings.setValue(QLatin1String(threadsKey), run.threads);
}
