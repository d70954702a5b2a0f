#pragma once
// The total dose as a DICOM RT Dose instance (written with DCMTK): a standalone instance with
// its own study, series and frame of reference, for treatment-planning and DICOM tools.
//
// The grid is the unfolded volume of dose_volume.h placed in the patient coordinate system by
// a rotation of the engine's axes (no mirror): patient X = x (lateral), patient Y = z
// (thickness), patient Z = -y (body axis). Each frame is one 5 mm plane along the body axis,
// 400 columns (X, 1 mm) by 200 rows (Y, 1 mm); Image Orientation (Patient) 1\0\0\0\1\0; the
// first frame's centre voxel Image Position (Patient) -199.5\-99.5\-197.5; Grid Frame Offset
// Vector 0, 5, ..., 395 mm; Pixel Spacing 1\1, Slice Thickness 5. The phantom's centre is at
// the origin.
//
// Pixels are 32-bit unsigned integers; the dose is pixel x Dose Grid Scaling. Dose Units are
// RELATIVE with the values in percent of the free-in-air kerma at the rotation centre (the
// result's normalisation), or GY when an air kerma in mGy is given. Dose Type PHYSICAL, Dose
// Summation Type PLAN; there is no RT Plan to reference, so the instance carries none.

#include "dose_unit.h"
#include "result_dose.h"

#include <string>

struct RtDoseDescription {
    std::string resultName; // the result file's name, shown as the study and series description
    std::string seriesDate; // YYYYMMDD
    std::string seriesTime; // HHMMSS
};

// The whole DICOM file (preamble, meta header and data set) of the total dose. Throws
// ExportError when DCMTK cannot encode it.
std::string rtDoseFileBytes(const ResultDose& dose, const DoseUnit& unit,
                            const RtDoseDescription& description);

// The scaling the instance gives for a largest dose `maximum` (in the export's unit): as the
// decimal string it is stored as, at most 16 characters, and so that maximum / scaling fits a
// 32-bit unsigned pixel.
std::string doseGridScalingText(double maximum);
