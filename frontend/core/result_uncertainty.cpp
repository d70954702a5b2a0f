/*
 * Reads the uncertainty sidecar of a result and decides whether it applies. readHeader checks the
 * fixed first line, collects key: value lines up to "data" and requires a checksum;
 * readResultUncertainty then reads three components of standard errors. inspectSidecar reads only
 * the header and compares its checksum with the CRC-32 of the result file. loadSidecar reads the
 * full sidecar only when that check passes, so a failing sidecar is reported but never stops the
 * result from loading. sidecarHeaderLine turns the status into the display line.
 */
#include "result_uncertainty.h"

#include "crc32.h"
#include "token_reader.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr const char* firstLine = "Orvell uncertainty 1";
constexpr const char* dataLine = "data";
constexpr const char* checksumKey = "result crc32";

const TextSource sidecarFailure = LOCAL_TEXT("UncertaintyFile", "不確かさファイル %1 を読めません: %2");

[[noreturn]] void fail(const std::string& fileName, LocalText what)
{
    throw ResultFileError({sidecarFailure, {fileName, std::move(what)}});
}

LocalText atLine(int line) { return {LOCAL_TEXT("UncertaintyFile", "（%1 行目）"), {std::to_string(line)}}; }

// Strips spaces and tabs at both ends only; a line of nothing but blanks gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Exactly eight characters, each 0-9 or a-f; upper-case hex digits fail.
bool isChecksum(const std::string& text)
{
    if (text.size() != 8)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

UncertaintyHeader readHeader(const std::string& fileName, TokenReader& reader)
{
    std::string line;
    if (!reader.readLine(line) || line != firstLine)
        fail(fileName, {LOCAL_TEXT("UncertaintyFile", "1 行目が \"%1\" ではありません"), {firstLine}});
    UncertaintyHeader header;
    for (;;) {
        // Taken before readLine, so it is the number of the line about to be read, which the error
        // message quotes.
        const int number = reader.line();
        if (!reader.readLine(line))
            fail(fileName, {LOCAL_TEXT("UncertaintyFile", "\"%1\" の行がないままファイルが終わっています"), {dataLine}});
        // Compared untrimmed: "data" with blanks around it is not the end marker, and as it has no
        // colon it fails below.
        if (line == dataLine)
            break;
        if (trimmed(line).empty())
            continue;
        // Splits at the first colon, so a value may itself contain colons; a repeated key keeps
        // its last value.
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            fail(fileName, {LOCAL_TEXT("UncertaintyFile", "\"キー: 値\" の形ではありません: \"%1\"%2"),
                            {line.substr(0, 40), atLine(number)}});
        header.values[trimmed(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
    }
    // A missing key gives an empty string, which isChecksum rejects just like a malformed value.
    header.resultCrc32 = header.value(checksumKey);
    if (!isChecksum(header.resultCrc32))
        fail(fileName, {LOCAL_TEXT("UncertaintyFile", "\"%1\" が 16 進 8 桁（小文字）ではありません: \"%2\""),
                        {checksumKey, header.resultCrc32}});
    return header;
}

} // namespace

std::string uncertaintyFileName(const std::string& resultFileName)
{
    return resultFileName + ".sigma";
}

std::string UncertaintyHeader::value(const std::string& key) const
{
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

UncertaintyHeader readUncertaintyHeader(const std::string& fileName)
{
    TokenReader reader(fileName, sidecarFailure);
    return readHeader(fileName, reader);
}

ResultUncertainty readResultUncertainty(const std::string& fileName)
{
    TokenReader reader(fileName, sidecarFailure);
    ResultUncertainty result;
    result.header = readHeader(fileName, reader);
    // Components in file order: primary, scattered, then the total's own.
    for (int component : {1, 2, 0}) {
        for (int y = 1; y <= ResultDose::planes; ++y) {
            for (int z = 1; z <= ResultDose::depthCells; ++z) {
                for (int x = 1; x <= ResultDose::lateralCells; ++x) {
                    // Each component fills its own table in the same y, z, x order as the result
                    // file, x fastest.
                    double& value = result.standardError(component, x, y, z);
                    const auto outcome = reader.readNumber(value);
                    // NaN fails both comparisons and lands in the number case below, reported as
                    // negative or too large.
                    if (outcome == TokenReader::Outcome::number && value >= 0
                        && value < maxResultValue)
                        continue;
                    const LocalText cell(LOCAL_TEXT("UncertaintyFile", "成分 %1, y = %2, z = %3, x = %4"),
                                         {std::to_string(component), std::to_string(y), std::to_string(z),
                                          std::to_string(x)});
                    // Every outcome ends in fail, so a bad token never returns to the loop.
                    switch (outcome) {
                    case TokenReader::Outcome::endOfFile:
                        fail(fileName, {LOCAL_TEXT("UncertaintyFile", "標準誤差のデータが途中で終わっています（%1 以降の値がありません）"),
                                        {cell}});
                    case TokenReader::Outcome::notANumber:
                        fail(fileName, {LOCAL_TEXT("UncertaintyFile", "標準誤差が数値ではありません: \"%1\"（%2）%3"),
                                        {reader.token(), cell, atLine(reader.line())}});
                    case TokenReader::Outcome::number:
                        fail(fileName, {LOCAL_TEXT("UncertaintyFile", "標準誤差が負か大きすぎます（%1）%2"),
                                        {cell, atLine(reader.line())}});
                    }
                }
            }
        }
    }
    return result;
}

SidecarStatus inspectSidecar(const std::string& resultFileName)
{
    SidecarStatus status;
    const std::string sidecar = uncertaintyFileName(resultFileName);
    std::error_code error;
    // The error_code overload does not throw. If the check itself fails, exists returns false and
    // the sidecar counts as absent.
    if (!std::filesystem::exists(sidecar, error))
        return status;
    try {
        status.header = readUncertaintyHeader(sidecar);
    } catch (const ResultFileError& failure) {
        status.state = SidecarStatus::State::malformed;
        status.problem = failure.message();
        return status;
    }
    // If the result file cannot be read, fileCrc32 returns false and the sidecar is marked stale
    // rather than raising an error.
    std::uint32_t crc = 0;
    const bool read = orvell::fileCrc32(resultFileName, crc);
    status.state = read && orvell::crc32Text(crc) == status.header.resultCrc32
                       ? SidecarStatus::State::valid
                       : SidecarStatus::State::stale;
    return status;
}

LoadedSidecar loadSidecar(const std::string& resultFileName)
{
    LoadedSidecar loaded;
    loaded.status = inspectSidecar(resultFileName);
    // Stale, malformed and missing sidecars stop here. A valid one has its header parsed a second
    // time by the full read.
    if (loaded.status.state != SidecarStatus::State::valid)
        return loaded;
    try {
        loaded.uncertainty = readResultUncertainty(uncertaintyFileName(resultFileName));
    } catch (const ResultFileError& failure) {
        loaded.status.state = SidecarStatus::State::malformed;
        loaded.status.problem = failure.message();
    }
    return loaded;
}

std::optional<std::string> sidecarHeaderLine(const SidecarStatus& status)
{
    switch (status.state) {
    case SidecarStatus::State::none:
        return std::nullopt;
    case SidecarStatus::State::stale:
        return std::string("    (σ file out of date: ignored)");
    case SidecarStatus::State::malformed:
        return std::string("    (σ file unreadable: ignored)");
    case SidecarStatus::State::valid:
        break;
    }
    // Example: model "refined", scoring "track", seed "7" build "   " + " refined," + " track," +
    // " seed 7" = "    refined, track, seed 7". Empty or absent keys are left out, and without a
    // seed the line ends in " σ".
    std::string line = "   ";
    // "emission" is written only when it is not the default.
    for (const char* key : {"model", "scoring", "emission"}) {
        const std::string value = status.header.value(key);
        if (!value.empty())
            line += " " + value + ",";
    }
    const std::string seed = status.header.value("seed");
    line += seed.empty() ? " σ" : " seed " + seed;
    return line;
}
