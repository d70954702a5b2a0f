#pragma once
// The exports of one loaded result, as the results window and "Orvell-22 --export" make them:
// the summary CSV, the profiles CSV, the 3-D volume files and the DICOM RT Dose, any subset.
// Everything that can be checked is checked before a file is touched, and all the files are
// written together (staged_files.h): a failure leaves none of them behind, and files of the
// same names as they were.

#include "dose_profiles.h"
#include "dose_unit.h"
#include "result_dose.h"

#include <optional>
#include <string>

struct ExportSource {
    const ResultDose& dose;                     // components 1, 2 and the total 0
    const ResultDose* standardErrors = nullptr; // the valid sidecar's, or none
    double phantomA = 0;                        // cm, from the result's header
    double phantomB = 0;
    std::string resultName; // the result file's name, for the files' descriptions
};

struct ExportRequest {
    std::string summaryCsv;  // empty: not asked for
    std::string profilesCsv;
    std::string volume;      // NAME.mhd or NAME.nrrd
    std::string rtDose;      // NAME.dcm
    ProfilePoint point;      // the profiles' point (mm); the centre by default
    DoseUnit unit = DoseUnit::percent();
};

// Writes what is asked for. Throws ExportError (a point outside the phantom, a volume name
// without .mhd or .nrrd, a value no file can hold) or orvell::IoError (a file that cannot be
// created or written); both name the file.
void writeExports(const ExportSource& source, const ExportRequest& request);
