#pragma once
// The unfolded 3-D dose (dose_volume.h) as files other tools open, one volume per component,
// each value a 32-bit little-endian float in the export's unit:
//
//   NAME.mhd + NAME.raw            MetaImage (ITK, 3D Slicer, ParaView): the total dose;
//   NAME_primary.mhd + .raw        the primary dose;
//   NAME_scattered.mhd + .raw      the scattered dose;
//   or NAME.nrrd, NAME_primary.nrrd, NAME_scattered.nrrd: NRRD with the data attached.
//
// The axes are the engine's: x lateral, y body axis, z thickness, with the spacing 1, 5, 1 mm,
// identity directions and the origin at the centre of the first voxel (-199.5, -197.5,
// -99.5 mm), so the phantom's centre is at (0, 0, 0). The header's comment states the
// component and the unit.

#include "dose_unit.h"
#include "result_dose.h"
#include "staged_files.h"

#include <optional>
#include <string>
#include <vector>

enum class VolumeFormat { metaImage, nrrd };

// The format a volume file name asks for by its extension (".mhd" or ".nrrd", any case).
std::optional<VolumeFormat> volumeFormatOf(const std::string& path);

// Every file an export to `path` writes (headers and data files), the total's first.
std::vector<std::string> volumeFileNames(const std::string& path);

// Writes the three volumes into `files`. Throws ExportError for a name without a volume
// extension or a dose a 32-bit float cannot hold, orvell::IoError when a file cannot be
// written. `description` names the result in the headers' comments.
void stageVolumeFiles(StagedFiles& files, const std::string& path, const ResultDose& dose,
                      const DoseUnit& unit, const std::string& description);
