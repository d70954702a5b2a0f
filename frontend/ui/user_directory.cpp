/*
 * Finds, remembers and sets up the per-user working directory: the remembered path or a default
 * under home, stored cleaned in settings, made on first use and seeded with the sample CSV files.
 */
#include "user_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

const char* const directoryKey = "setup/workingDirectory";

} // namespace

QString rememberedWorkingDirectory(const QSettings& settings)
{
    const QString remembered = settings.value(QLatin1String(directoryKey)).toString();
    return remembered.isEmpty() ? QDir::home().filePath(QStringLiteral("Orvell")) : remembered;
}

void rememberWorkingDirectory(QSettings& settings, const QString& directory)
{
    settings.setValue(QLatin1String(directoryKey), QDir::cleanPath(directory));
}

bool prepareWorkingDirectory(const QString& directory, const QString& samplesDirectory, QString* problem)
{
    QDir target(directory);
    // A directory that already exists, even an empty one, gets no samples; only a newly made one
    // is seeded.
    if (target.exists())
        return true;
    if (!QDir().mkpath(directory)) {
        if (problem)
            *problem = QCoreApplication::translate("UserDirectory", "作業フォルダ %1 を作れません。")
                           .arg(QDir::toNativeSeparators(directory));
        return false;
    }
    const QDir samples(samplesDirectory);
    // A sample that fails to copy is skipped, and the directory still counts as prepared.
    for (const QString& name : samples.entryList({QStringLiteral("*.csv")}, QDir::Files))
        QFile::copy(samples.filePath(name), target.filePath(name));
    return true;
}

QString installedSamplesDirectory(const QString& applicationDirectory)
{
    return QDir::cleanPath(applicationDirectory + QStringLiteral("/../share/orvell/spectra"));
}
