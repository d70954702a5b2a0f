/*
 * Turns the total dose into the bytes of a DICOM RT Dose file through DCMTK. rtDoseFileBytes takes
 * the unfolded volume of component 0 in the export's unit and converts mGy to Gy. It chooses a
 * scaling with doseGridScalingText so the largest value fits a 32-bit pixel, and reorders the
 * voxels into frames. It then fills the data set tag by tag through put and hands the file to
 * encoded. Each failure, from a bad value to a tag DCMTK refuses, is thrown as an ExportError.
 */
#include "rt_dose_file.h"

#include "dose_volume.h"
#include "export_error.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Printable ASCII only: the instance states no character set, so it is the default one.
std::string asciiText(const std::string& text, std::size_t longest)
{
    std::string plain;
    for (unsigned char c : text)
        plain += c >= 0x20 && c < 0x7f && c != '\\' ? static_cast<char>(c) : '_';
    return plain.substr(0, longest);
}

std::string uid(const char* root)
{
    // A DICOM UID has at most 64 characters plus the terminator, so 100 bytes are enough.
    char text[100];
    dcmGenerateUniqueIdentifier(text, root);
    return text;
}

void put(DcmDataset& data, const DcmTagKey& tag, const std::string& value)
{
    // A bad status becomes an ExportError naming the tag by its dictionary name, followed by
    // DCMTK's reason.
    const OFCondition status = data.putAndInsertString(tag, value.c_str());
    if (status.bad())
        throw ExportError(std::string("DICOM: cannot set ") + DcmTag(tag).getTagName() + ": "
                          + status.text());
}

std::string encoded(DcmFileFormat& file)
{
    // DCMTK writes into this 1 MB buffer piece by piece; take copies each piece out before the
    // buffer is reused.
    std::vector<char> buffer(1 << 20);
    DcmOutputBufferStream stream(buffer.data(), static_cast<offile_off_t>(buffer.size()));
    std::string bytes;
    const auto take = [&] {
        void* data = nullptr;
        offile_off_t length = 0;
        stream.flushBuffer(data, length);
        bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(length));
    };
    file.transferInit();
    OFCondition status;
    // write returns EC_StreamNotifyClient when the buffer is full and more remains. The loop
    // drains the buffer and calls write again until it finishes or fails, and the last take
    // collects the final partial buffer.
    do {
        // Explicit VR little endian with explicit lengths; group lengths are recalculated and a
        // new meta header is created.
        status = file.write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr,
                            EGL_recalcGL, EPD_noChange, 0, 0, 0, EWM_createNewMeta);
        take();
    } while (status == EC_StreamNotifyClient);
    file.transferEnd();
    if (status.bad())
        throw ExportError(std::string("DICOM: cannot encode the RT Dose: ") + status.text());
    return bytes;
}

} // namespace

std::string doseGridScalingText(double maximum)
{
    // Zero, negative and NaN maxima give "1", so an all-zero dose is stored as zero pixels with
    // scaling 1.
    if (!(maximum > 0))
        return "1";
    // Pixels up to about 4.0E9 of 4294967295, then the scaling rounded to 9 digits upward,
    // so the largest pixel still fits.
    char text[32];
    // Example: a maximum of 100 (%) gives 100 / 4.0e9 = 2.5e-08, printed as "2.5e-08". 100 /
    // 2.5e-08 = 4.0e9 fits, so the loop does not run.
    double scaling = maximum / 4.0e9;
    std::snprintf(text, sizeof text, "%.9g", scaling);
    // Rounding to nine digits can make the stored scaling slightly smaller than the computed one.
    // Each pass raises it by one part in ten million and prints it again, until the value read
    // back keeps the maximum within 4294967295.
    while (maximum / std::strtod(text, nullptr) > 4294967295.0) {
        scaling *= 1.0000001;
        std::snprintf(text, sizeof text, "%.9g", scaling);
    }
    return text;
}

std::string rtDoseFileBytes(const ResultDose& dose, const DoseUnit& unit,
                            const RtDoseDescription& description)
{
    using namespace dose_volume;
    // Frames follow patient Z = -y upward: frame f is the body-axis plane at y = 197.5 - 5 f,
    // i.e. voxel plane j = 79 - f of the unfolded volume; rows follow z, columns x.
    const std::vector<float> values = unfoldedDose(dose, 0, unit);
    // RELATIVE values are stored as given; with mGy, each value is multiplied by 0.001 so the file
    // holds Gy, matching the Dose Units GY written below.
    const double toStored = unit.isMilligray() ? 0.001 : 1.0; // mGy -> Gy
    double maximum = 0;
    for (float value : values) {
        // NaN and infinity are rejected along with negatives, since the pixels are unsigned and
        // the scaling needs a finite maximum.
        if (!std::isfinite(value) || value < 0)
            throw ExportError("DICOM: a total dose is negative or too large for an RT Dose");
        maximum = std::max(maximum, value * toStored);
    }
    const std::string scalingText = doseGridScalingText(maximum);
    // Pixels are divided by the scaling as stored in the file, not the unrounded one, so pixel ×
    // scaling gives the dose a reader will compute.
    const double scaling = std::strtod(scalingText.c_str(), nullptr);
    // The unfolded volume is indexed (k × frames + j) × columns + i, i fastest. Its body-axis
    // planes become the frames and its thickness cells the rows.
    const int columns = size[0], rows = size[2], frames = size[1];
    std::vector<Uint32> pixels(static_cast<std::size_t>(columns) * rows * frames);
    std::size_t next = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const int j = frames - 1 - frame;
        for (int k = 0; k < rows; ++k)
            for (int i = 0; i < columns; ++i) {
                const double value = values[(static_cast<std::size_t>(k) * frames + j) * columns + i] * toStored;
                // The min clamps a rounded quotient that would pass 4294967295 before the cast to
                // Uint32.
                pixels[next++] = static_cast<Uint32>(std::min(4294967295.0, std::round(value / scaling)));
            }
    }

    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    // A new instance UID is made on each call, so two exports of the same result are distinct
    // instances.
    const std::string instance = uid(SITE_INSTANCE_UID_ROOT);
    put(data, DCM_SOPClassUID, UID_RTDoseStorage);
    put(data, DCM_SOPInstanceUID, instance);
    put(data, DCM_StudyDate, description.seriesDate);
    put(data, DCM_StudyTime, description.seriesTime);
    put(data, DCM_ContentDate, description.seriesDate);
    put(data, DCM_ContentTime, description.seriesTime);
    put(data, DCM_InstanceCreationDate, description.seriesDate);
    put(data, DCM_InstanceCreationTime, description.seriesTime);
    put(data, DCM_AccessionNumber, "");
    put(data, DCM_Modality, "RTDOSE");
    put(data, DCM_Manufacturer, "Orvell");
    put(data, DCM_ManufacturerModelName, "Orvell-22");
    put(data, DCM_SoftwareVersions, "Orvell-22");
    put(data, DCM_ReferringPhysicianName, "");
    put(data, DCM_StudyDescription, asciiText("Orvell dose " + description.resultName, 64));
    put(data, DCM_SeriesDescription, asciiText("Monte Carlo total dose, " + description.resultName, 64));
    put(data, DCM_PatientName, "Phantom^Orvell");
    put(data, DCM_PatientID, "ORVELL-PHANTOM");
    put(data, DCM_PatientBirthDate, "");
    put(data, DCM_PatientSex, "");
    put(data, DCM_StudyInstanceUID, uid(SITE_STUDY_UID_ROOT));
    put(data, DCM_SeriesInstanceUID, uid(SITE_SERIES_UID_ROOT));
    put(data, DCM_StudyID, "1");
    put(data, DCM_SeriesNumber, "1");
    put(data, DCM_InstanceNumber, "1");
    // A fresh frame of reference, so the grid is tied to no other series.
    put(data, DCM_FrameOfReferenceUID, uid(SITE_INSTANCE_UID_ROOT));
    put(data, DCM_PositionReferenceIndicator, "");
    // Patient (X, Y, Z) = (x, z, -y): the first frame is the plane at y = 197.5 mm.
    put(data, DCM_ImagePositionPatient, "-199.5\\-99.5\\-197.5");
    put(data, DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
    put(data, DCM_PixelSpacing, "1\\1");
    put(data, DCM_SliceThickness, "5");
    put(data, DCM_SamplesPerPixel, "1");
    put(data, DCM_PhotometricInterpretation, "MONOCHROME2");
    put(data, DCM_NumberOfFrames, std::to_string(frames));
    // FrameIncrementPointer holds a tag, not text, so it is inserted with putAndInsertTagKey
    // instead of put.
    if (data.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_GridFrameOffsetVector).bad())
        throw ExportError("DICOM: cannot set FrameIncrementPointer");
    put(data, DCM_Rows, std::to_string(rows));
    put(data, DCM_Columns, std::to_string(columns));
    put(data, DCM_BitsAllocated, "32");
    put(data, DCM_BitsStored, "32");
    put(data, DCM_HighBit, "31");
    put(data, DCM_PixelRepresentation, "0");
    // The mGy export has been converted to Gy through toStored, hence GY; percent values go out as
    // RELATIVE.
    put(data, DCM_DoseUnits, unit.isMilligray() ? "GY" : "RELATIVE");
    put(data, DCM_DoseType, "PHYSICAL");
    put(data, DCM_DoseSummationType, "PLAN");
    put(data, DCM_DoseComment, unit.isMilligray()
                                   ? "total dose from the air kerma given at the rotation centre"
                                   : "% of free-in-air kerma at rotation centre");
    // Builds "0\5\10…", one offset per frame, in mm from the first frame's position.
    std::string offsets;
    for (int frame = 0; frame < frames; ++frame)
        offsets += (frame ? "\\" : "") + std::to_string(5 * frame);
    put(data, DCM_GridFrameOffsetVector, offsets);
    put(data, DCM_DoseGridScaling, scalingText);
    // Pixel Data as 16-bit words (OW) in little-endian order: each 32-bit pixel's two words.
    static_assert(std::endian::native == std::endian::little, "the pixel words assume a little-endian host");
    // The length is counted in 16-bit words, twice the pixel count.
    if (data.putAndInsertUint16Array(DCM_PixelData, reinterpret_cast<const Uint16*>(pixels.data()),
                                     static_cast<unsigned long>(pixels.size() * 2))
            .bad())
        throw ExportError("DICOM: cannot set the pixel data");
    // Encoding is the last step, and anything DCMTK refuses while writing also becomes an
    // ExportError.
    return encoded(file);
}
