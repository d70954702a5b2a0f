#pragma once
// The per-user working directory of a start from the desktop menu ("Orvell-22
// --user-directory"): ~/Orvell unless another was chosen, made on first use with the sample
// spectra of the installed copy (<exe dir>/../share/orvell/spectra). The set-up window's
// directory list then also moves the working directory, and the choice is remembered
// (QSettings setup/workingDirectory). Without the option the program works where it is
// started, as always.

#include <QString>

class QSettings;

// The remembered directory, or ~/Orvell.
QString rememberedWorkingDirectory(const QSettings& settings);
void rememberWorkingDirectory(QSettings& settings, const QString& directory);

// Makes `directory` when it does not exist and copies the *.csv files of `samplesDirectory`
// into it; an existing directory is left as it is. Returns false with the reason when the
// directory cannot be made.
bool prepareWorkingDirectory(const QString& directory, const QString& samplesDirectory, QString* problem);

// <applicationDirectory>/../share/orvell/spectra
QString installedSamplesDirectory(const QString& applicationDirectory);
