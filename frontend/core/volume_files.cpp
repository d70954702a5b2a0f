/*
 * Writes a result's dose as three 3-D volumes, total, primary and scattered, each named from the
 * chosen path's stem plus a suffix. The extension picks the format. .mhd gives a MetaImage header
 * and a separate .raw file of float data, while .nrrd gives one file whose header is followed by
 * the data. Every file goes into a StagedFiles set, so no earlier file is replaced until the
 * caller commits. volumeFileNames lists the names in the same order in which stageVolumeFiles adds
 * them.
 */
#include "volume_files.h"

#include "decimal_text.h"
#include "dose_volume.h"
#include "export_error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

struct ComponentFile {
    int component;
    const char* suffix; // added to the name's stem
    const char* name;   // in the header's comment
};
// The component number selects the dose passed to unfoldedDose: 0 total, 1 primary, 2 scattered.
constexpr ComponentFile componentFiles[3] = {
    {0, "", "total dose"}, {1, "_primary", "primary dose"}, {2, "_scattered", "scattered dose"}};

std::string lowerCase(std::string text)
{
    // Characters go through unsigned char because std::tolower needs a non-negative value; ".MHD"
    // becomes ".mhd".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The name without its extension.
std::string stemOf(const std::string& path)
{
    const std::filesystem::path file(path);
    // The directory is kept: "out/dose.mhd" gives "out/dose", and the suffix then makes
    // "out/dose_primary.mhd".
    return (file.parent_path() / file.stem()).string();
}

std::string extensionOf(const std::string& path)
{
    // The extension is kept as typed, so ".MHD" stays upper case in the names, while matching the
    // format ignores case.
    return std::filesystem::path(path).extension().string();
}

std::string unitText(const DoseUnit& unit)
{
    return unit.isMilligray() ? "mGy (from the air kerma given at the rotation centre)"
                              : "% of the free-in-air kerma at the rotation centre";
}

std::string triple(const std::array<double, 3>& values, const char* separator)
{
    return decimalText(values[0]) + separator + decimalText(values[1]) + separator
           + decimalText(values[2]);
}

// A header's one-line comment: no line breaks from a result's name.
std::string oneLine(std::string text)
{
    // Each CR or LF becomes a space, because a line break would end the header line early.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string metaImageHeader(const std::string& rawName, const std::string& comment)
{
    using namespace dose_volume;
    // ElementDataFile gets only the raw file's name, so the data is looked for beside the header.
    // The origin, spacing and sizes come from dose_volume.
    return "ObjectType = Image\n"
           "NDims = 3\n"
           "Comment = " + comment + "\n"
           "BinaryData = True\n"
           "BinaryDataByteOrderMSB = False\n"
           "CompressedData = False\n"
           "TransformMatrix = 1 0 0 0 1 0 0 0 1\n"
           "Offset = " + triple(origin, " ") + "\n"
           "CenterOfRotation = 0 0 0\n"
           "ElementSpacing = " + triple(spacing, " ") + "\n"
           "DimSize = " + std::to_string(size[0]) + " " + std::to_string(size[1]) + " "
           + std::to_string(size[2]) + "\n"
           "ElementType = MET_FLOAT\n"
           "ElementDataFile = " + rawName + "\n";
}

std::string nrrdHeader(const std::string& comment, const std::string& content)
{
    using namespace dose_volume;
    // The header ends with an empty line, which in NRRD separates the header from the raw data
    // that follows in the same file.
    return "NRRD0004\n"
           "# " + comment + "\n"
           "# axes: x lateral, y body axis, z thickness (mm); the phantom's centre at the origin\n"
           "type: float\n"
           "dimension: 3\n"
           "space dimension: 3\n"
           "sizes: " + std::to_string(size[0]) + " " + std::to_string(size[1]) + " "
           + std::to_string(size[2]) + "\n"
           "space directions: (" + decimalText(spacing[0]) + ",0,0) (0," + decimalText(spacing[1])
           + ",0) (0,0," + decimalText(spacing[2]) + ")\n"
           "space origin: (" + triple(origin, ",") + ")\n"
           "space units: \"mm\" \"mm\" \"mm\"\n"
           "kinds: domain domain domain\n"
           "content: " + content + "\n"
           "endian: little\n"
           "encoding: raw\n"
           "\n";
}

// The values as little-endian bytes.
std::string littleEndianBytes(std::vector<float> values, const std::string& path)
{
    // A dose that is infinite or NaN as a 32-bit float refuses the export.
    for (float value : values)
        if (!std::isfinite(value))
            throw ExportError("cannot write " + path
                              + ": a dose in the result is too large for a 32-bit float");
    // Only on big-endian hosts are each float's bytes reversed; little-endian memory is already in
    // file order. The vector is taken by value, so the swap changes only this copy.
    if constexpr (std::endian::native == std::endian::big) {
        for (float& value : values) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            bits = __builtin_bswap32(bits);
            std::memcpy(&value, &bits, sizeof bits);
        }
    }
    // The float memory is copied byte for byte into the string.
    return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
}

} // namespace

std::optional<VolumeFormat> volumeFormatOf(const std::string& path)
{
    const std::string extension = lowerCase(extensionOf(path));
    if (extension == ".mhd")
        return VolumeFormat::metaImage;
    if (extension == ".nrrd")
        return VolumeFormat::nrrd;
    return std::nullopt;
}

std::vector<std::string> volumeFileNames(const std::string& path)
{
    const auto format = volumeFormatOf(path);
    if (!format)
        return {};
    const std::string stem = stemOf(path), extension = extensionOf(path);
    std::vector<std::string> names;
    for (const ComponentFile& file : componentFiles) {
        names.push_back(stem + file.suffix + extension);
        if (*format == VolumeFormat::metaImage)
            names.push_back(stem + file.suffix + ".raw");
    }
    return names;
}

void stageVolumeFiles(StagedFiles& files, const std::string& path, const ResultDose& dose,
                      const DoseUnit& unit, const std::string& description)
{
    const auto format = volumeFormatOf(path);
    // An unknown extension is refused here, whereas volumeFileNames returns an empty list for it.
    if (!format)
        throw ExportError("cannot write " + path
                          + ": a 3-D volume is written as .mhd (MetaImage) or .nrrd (NRRD)");
    const std::string stem = stemOf(path), extension = extensionOf(path);
    for (const ComponentFile& component : componentFiles) {
        const std::string header = stem + component.suffix + extension;
        const std::string comment = oneLine(std::string(component.name) + " of " + description
                                            + ", in " + unitText(unit));
        // The bytes are made before this component's files are added, so a too-large dose throws
        // before they are started.
        const std::string bytes =
            littleEndianBytes(unfoldedDose(dose, component.component, unit), header);
        if (*format == VolumeFormat::metaImage) {
            const std::string raw = stem + component.suffix + ".raw";
            files.add(header).write(
                metaImageHeader(std::filesystem::path(raw).filename().string(), comment));
            // The .raw data gets its own staged file, whose reserved size is the data length.
            orvell::FileReplacement& data = files.add(raw);
            data.reserve(bytes.size());
            data.write(bytes);
        } else {
            orvell::FileReplacement& file = files.add(header);
            // The extra 1024 bytes are room for the header written ahead of the data.
            file.reserve(bytes.size() + 1024);
            file.write(nrrdHeader(comment, std::string(component.name) + " (" + unit.symbol() + ")"));
            file.write(bytes);
        }
    }
}
