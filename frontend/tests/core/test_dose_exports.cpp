// The 3-D volume files and the DICOM RT Dose of a synthetic result whose dose differs along
// x, y and z (primary 1 + ix + 10 iy + 1000 iz, scattered twice that), read back by readers
// independent of the writers (Python with numpy for the volumes, pydicom, and DCMTK's own
// reader), and the all-or-nothing writing of an export.

#include "dose_patterns.h"
#include "dose_volume.h"
#include "export_error.h"
#include "io_error.h"
#include "result_exports.h"
#include "rt_dose_file.h"
#include "scratch_directory.h"
#include "volume_files.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcmetinf.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using dose_patterns::linear;

namespace {

// The read-back script is found in the source tree through ORVELL_SOURCE_DIR and run in place.
const std::string readBack = std::string(ORVELL_SOURCE_DIR) + "/frontend/tests/exports/read_exports.py";

// Runs the script through the shell with /usr/bin/python3. The tests take a zero status to mean
// every check in the script passed.
int runReadBack(const std::string& arguments)
{
    return std::system(("/usr/bin/python3 " + readBack + " " + arguments).c_str());
}

std::string contentOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Sorted, because directory_iterator gives entries in no set order.
std::vector<std::string> filesIn(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// dose is declared before source, so *dose already exists when source is initialised from it.
struct Exported {
    std::unique_ptr<ResultDose> dose = dose_patterns::linearDose();
    ExportSource source{*dose, nullptr, 20, 20, "synthetic.orv2"};
};

} // namespace

TEST(DoseVolume, FoldedIndexOfEachVoxel)
{
    struct Case {
        int voxel, cells, folded;
    };
    // These cases fix the folding rule: unfolded voxels 0..2 cells - 1 mirror onto cells 1..cells
    // about the centre. A voxel v < cells gives cells - v, and v >= cells gives v - cells + 1, so
    // both outer voxels land on the last cell and both voxels beside the centre land on cell 1.
    for (const Case& c : {Case{0, 200, 200}, {199, 200, 1}, {200, 200, 1}, {399, 200, 200},
                          {0, 40, 40}, {39, 40, 1}, {40, 40, 1}, {79, 40, 40}})
        EXPECT_EQ(dose_volume::foldedIndex(c.voxel, c.cells), c.folded) << c.voxel;
    EXPECT_EQ(dose_volume::origin, (std::array<double, 3>{-199.5, -197.5, -99.5}));
    const auto dose = dose_patterns::linearDose();
    // Component 0 is the total, 3 x linear, and percent multiplies by 100, hence 300 x linear. The
    // vector runs x fastest, then y over 80 voxels, then z, so voxel (i, j, k) sits at (k x 80 +
    // j) x 400 + i.
    const std::vector<float> total = unfoldedDose(*dose, 0, DoseUnit::percent());
    // Voxel (i, j, k) = (10, 45, 150) is at x = -189.5, y = 27.5, z = 50.5: cell (190, 6, 51).
    EXPECT_EQ(total[(150 * 80 + 45) * 400 + 10], static_cast<float>(300 * linear(190, 6, 51)));
}

TEST(DoseVolume, MetaImageAndNrrdReadBackWithEveryVoxelInPlace)
{
    ScratchDirectory scratch("volume_files");
    Exported exported;
    // Each format is a separate export into the same directory. MetaImage leaves a header and a
    // .raw per component and NRRD one file per component, nine files in all.
    for (const char* name : {"dose.mhd", "dose.nrrd"}) {
        ExportRequest request;
        request.volume = (scratch / name).string();
        writeExports(exported.source, request);
    }
    EXPECT_EQ(filesIn(scratch.path()),
              (std::vector<std::string>{"dose.mhd", "dose.nrrd", "dose.raw", "dose_primary.mhd",
                                        "dose_primary.nrrd", "dose_primary.raw", "dose_scattered.mhd",
                                        "dose_scattered.nrrd", "dose_scattered.raw"}));
    const std::string header = contentOf(scratch / "dose.mhd");
    // DimSize 400 80 200 is the folded 200 x 40 x 100 cells doubled along each axis.
    for (const char* line : {"DimSize = 400 80 200\n", "ElementSpacing = 1 5 1\n",
                             "Offset = -199.5 -197.5 -99.5\n", "ElementDataFile = dose.raw\n",
                             "Comment = total dose of synthetic.orv2, in % of the free-in-air kerma"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    // 400 x 80 x 200 voxels of 4 bytes each: 25 600 000 bytes, with nothing else in the file.
    EXPECT_EQ(fs::file_size(scratch / "dose_primary.raw"), 400u * 80 * 200 * 4);
    // The scale is 100 because the default unit is percent. The script gets both headers and
    // compares every voxel with the pattern.
    EXPECT_EQ(runReadBack("--pattern linear --scale 100 --mhd " + (scratch / "dose.mhd").string()
                          + " --nrrd " + (scratch / "dose.nrrd").string()),
              0);
}

TEST(DoseVolume, MilligrayVolumesStateTheirUnit)
{
    ScratchDirectory scratch("volume_mgy");
    Exported exported;
    ExportRequest request;
    // Upper-case extension: the component files keep it, as k_scattered.NRRD below shows.
    request.volume = (scratch / "k.NRRD").string();
    request.unit = DoseUnit::milligray(2.5);
    writeExports(exported.source, request);
    const std::string nrrd = contentOf(scratch / "k_scattered.NRRD");
    EXPECT_NE(nrrd.find("content: scattered dose (mGy)\n"), std::string::npos);
    EXPECT_NE(nrrd.find("in mGy"), std::string::npos);
    // The read-back is given the same factor, 2.5, that was passed to milligray.
    EXPECT_EQ(runReadBack("--pattern linear --scale 2.5 --nrrd " + (scratch / "k.NRRD").string()), 0);
}

TEST(RtDose, PydicomReadsEveryVoxelInPlace)
{
    ScratchDirectory scratch("rt_dose_pydicom");
    Exported exported;
    ExportRequest request;
    request.rtDose = (scratch / "dose.dcm").string();
    writeExports(exported.source, request);
    // The same path is written twice, and the second export, in mGy, replaces the first. The
    // script expects RELATIVE dose units for percent and GY for milligray.
    EXPECT_EQ(runReadBack("--pattern linear --scale 100 --dose-units RELATIVE --rtdose " + request.rtDose), 0);
    request.unit = DoseUnit::milligray(12);
    writeExports(exported.source, request);
    EXPECT_EQ(runReadBack("--pattern linear --scale 12 --dose-units GY --rtdose " + request.rtDose), 0);
}

TEST(RtDose, DcmtkReadsTheSameValuesAndGeometry)
{
    ScratchDirectory scratch("rt_dose_dcmtk");
    Exported exported;
    ExportRequest request;
    request.rtDose = (scratch / "dose.dcm").string();
    writeExports(exported.source, request);

    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(request.rtDose.c_str()).good());
    DcmDataset& data = *file.getDataset();
    const auto text = [&](const DcmTagKey& tag) {
        OFString value;
        EXPECT_TRUE(data.findAndGetOFStringArray(tag, value).good()) << DcmTag(tag).getTagName();
        return std::string(value.c_str());
    };
    EXPECT_EQ(text(DCM_SOPClassUID), UID_RTDoseStorage);
    EXPECT_EQ(text(DCM_Modality), "RTDOSE");
    EXPECT_EQ(text(DCM_DoseUnits), "RELATIVE");
    // Read with the frame rule below (frame f at y = 197.5 - 5 f), this position and the offsets
    // 0, 5, 10 place the patient axes as the engine's (x, z, -y), a mapping with determinant +1.
    // The first pixel is at x = -199.5 and z = -99.5.
    EXPECT_EQ(text(DCM_ImagePositionPatient), "-199.5\\-99.5\\-197.5");
    // Rows run along x and columns along the engine's z, both 1 mm apart, as PixelSpacing 1\1
    // states.
    EXPECT_EQ(text(DCM_ImageOrientationPatient), "1\\0\\0\\0\\1\\0");
    EXPECT_EQ(text(DCM_PixelSpacing), "1\\1");
    EXPECT_EQ(text(DCM_NumberOfFrames), "80");
    // The frame of reference gets its own UID, distinct from the study's.
    EXPECT_NE(text(DCM_FrameOfReferenceUID), text(DCM_StudyInstanceUID));
    EXPECT_EQ(text(DCM_GridFrameOffsetVector).substr(0, 12), "0\\5\\10\\15\\20");
    OFString uid;
    // The meta header's media storage UID must match the dataset's SOP instance UID.
    ASSERT_TRUE(file.getMetaInfo()->findAndGetOFString(DCM_MediaStorageSOPInstanceUID, uid).good());
    EXPECT_EQ(std::string(uid.c_str()), text(DCM_SOPInstanceUID));

    Float64 scaling = 0;
    ASSERT_TRUE(data.findAndGetFloat64(DCM_DoseGridScaling, scaling).good());
    Uint16 rows = 0, columns = 0, bits = 0;
    ASSERT_TRUE(data.findAndGetUint16(DCM_Rows, rows).good());
    ASSERT_TRUE(data.findAndGetUint16(DCM_Columns, columns).good());
    ASSERT_TRUE(data.findAndGetUint16(DCM_BitsAllocated, bits).good());
    ASSERT_EQ(rows, 200);
    ASSERT_EQ(columns, 400);
    ASSERT_EQ(bits, 32);
    const Uint16* words = nullptr;
    unsigned long count = 0;
    ASSERT_TRUE(data.findAndGetUint16Array(DCM_PixelData, words, &count).good());
    // DCMTK hands the 32-bit pixels back as 16-bit words, two per voxel.
    ASSERT_EQ(count, 2ul * 400 * 200 * 80);
    // Frame f is the plane y = 197.5 - 5 f, row r at z = r - 99.5, column c at x = c - 199.5.
    for (int frame = 0; frame < 80; ++frame)
        for (int row = 0; row < 200; ++row)
            for (int column = 0; column < 400; ++column) {
                const std::size_t at = (static_cast<std::size_t>(frame) * 200 + row) * 400 + column;
                // Each 32-bit value is rebuilt from the low word plus the high word shifted up 16
                // bits.
                const Uint32 pixel = words[2 * at] | (static_cast<Uint32>(words[2 * at + 1]) << 16);
                const int x = dose_volume::foldedIndex(column, 200);
                // Frame 0 holds the last y voxel, so the voxel index is 79 - frame before it is
                // folded onto the 40 planes.
                const int y = dose_volume::foldedIndex(79 - frame, 40);
                const int z = dose_volume::foldedIndex(row, 100);
                const double expected = 300 * linear(x, y, z);
                // Besides 1e-6 relative, one scaling step of slack covers the rounding of each
                // dose to a whole pixel value.
                ASSERT_NEAR(pixel * scaling, expected, 1e-6 * expected + scaling)
                    << "frame " << frame << " row " << row << " column " << column;
            }
}

TEST(RtDose, ScalingKeepsTheLargestDoseWithinAPixel)
{
    // The maxima run from tiny to huge, exercising both the text length and the exponent. The
    // largest dose divided by the scaling must fit an unsigned 32-bit pixel (4294967295) yet
    // exceed 3.9e9, so nearly the whole range is used.
    for (double maximum : {1.0, 30180300.0, 0.0123456789, 3.3e-40, 7.7e90}) {
        const std::string text = doseGridScalingText(maximum);
        // 16 characters is the DICOM limit for a decimal string.
        EXPECT_LE(text.size(), 16u) << maximum;
        const double scaling = std::strtod(text.c_str(), nullptr);
        EXPECT_LE(maximum / scaling, 4294967295.0) << maximum;
        EXPECT_GT(maximum / scaling, 3.9e9) << maximum;
    }
    // A zero maximum still gets a usable scaling of 1.
    EXPECT_EQ(doseGridScalingText(0), "1");
}

// Each failing request also names summary.csv, which already holds known text. A failure must
// therefore neither create files nor change earlier ones.
TEST(ResultExports, AllOrNothing)
{
    ScratchDirectory scratch("exports_all_or_nothing");
    Exported exported;
    const fs::path summary = scratch / "summary.csv";
    std::ofstream(summary) << "the earlier summary";
    struct Case {
        const char* what;
        ExportRequest request;
    };
    ExportRequest outside;
    outside.summaryCsv = summary.string();
    outside.profilesCsv = (scratch / "profiles.csv").string();
    // z = 150 mm lies beyond the grid, which ends at z = 100 mm.
    outside.point = {0, 0, 150};
    ExportRequest noDirectory;
    noDirectory.summaryCsv = summary.string();
    noDirectory.volume = (scratch / "dose.mhd").string();
    // The summary and the volume could be written, but the RT Dose's directory does not exist, so
    // none of the three may remain.
    noDirectory.rtDose = (scratch / "missing" / "dose.dcm").string();
    ExportRequest badVolume;
    badVolume.summaryCsv = summary.string();
    // .vtk is neither .mhd nor .nrrd, the only volume extensions volume_files.h takes.
    badVolume.volume = (scratch / "dose.vtk").string();
    ExportRequest twice;
    twice.summaryCsv = summary.string();
    // The same file as the summary under another spelling. The test expects this to be refused as
    // one file written twice.
    twice.profilesCsv = (scratch / "." / "summary.csv").string();
    ExportRequest directoryInTheWay;
    directoryInTheWay.summaryCsv = summary.string();
    // The profiles target is the scratch directory itself.
    directoryInTheWay.profilesCsv = scratch.path().string();
    for (const Case& c : {Case{"point outside", outside}, Case{"no directory", noDirectory},
                          Case{"volume extension", badVolume}, Case{"same file twice", twice},
                          Case{"a directory", directoryInTheWay}}) {
        std::string message;
        try {
            // Only ExportError and orvell::IoError are caught. Any other exception leaves the test
            // body and fails it.
            writeExports(exported.source, c.request);
        } catch (const ExportError& error) {
            message = error.what();
        } catch (const orvell::IoError& error) {
            message = error.what();
        }
        EXPECT_FALSE(message.empty()) << c.what;
        // Nothing new, nothing half-written, the earlier file untouched.
        EXPECT_EQ(filesIn(scratch.path()), std::vector<std::string>{"summary.csv"}) << c.what;
        EXPECT_EQ(contentOf(summary), "the earlier summary") << c.what;
        // The message names the file it is about.
        const bool named = message.find("profiles.csv") != std::string::npos
                           || message.find("dose.dcm") != std::string::npos
                           || message.find("dose.vtk") != std::string::npos
                           || message.find("summary.csv") != std::string::npos
                           || message.find(scratch.path().string()) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << message;
    }
    // All four together: eight files, the summary replaced.
    ExportRequest all;
    all.summaryCsv = summary.string();
    all.profilesCsv = (scratch / "profiles.csv").string();
    all.volume = (scratch / "dose.mhd").string();
    all.rtDose = (scratch / "dose.dcm").string();
    writeExports(exported.source, all);
    EXPECT_EQ(filesIn(scratch.path()).size(), 9u); // the summary, the profiles, six volume files, the RT Dose
    // The replaced summary begins with its header, whose first field is "figure".
    EXPECT_EQ(contentOf(summary).substr(0, 7), "figure,");
}
