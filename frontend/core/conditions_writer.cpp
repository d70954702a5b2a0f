/*
 * Builds the records of a run-conditions file from the setup inputs and a spectrum, then writes
 * them through a file replacement. Records follow a fixed order: names, five geometry numbers, the
 * history count, the last direction number, one profile record per direction, then one energy and
 * fluence record per bin. Each number goes through a fixed-width pattern. Any formatting or file
 * failure becomes a ConditionsError with a localized message naming the field or path.
 */
#include "conditions_writer.h"

#include "number_format.h"

#include "io_error.h"
#include "replace_file.h"

#include <optional>

namespace {

// A value the pattern cannot express surfaces as a ConditionsError naming the field instead of
// invalid_argument.
std::string formatted(double value, const char* pattern, TextSource what)
{
    try {
        return formatNumber(value, pattern);
    } catch (const std::invalid_argument&) {
        throw ConditionsError({LOCAL_TEXT("ConditionsFile", "%1を数値として書けません。"), {what}});
    }
}

} // namespace

std::vector<std::string> conditionsRecords(const SetupInputs& inputs, const SpectrumData& spectrum)
{
    // Geometry and history fields arrive as text and are parsed before formatting.
    const auto number = [](const std::string& text, const char* pattern, TextSource what) {
        return formatted(numberFromText(text), pattern, what);
    };
    std::vector<std::string> records;
    records.push_back(inputs.spectrumFileName);
    records.push_back(inputs.resultName + resultExtension);
    records.push_back(number(inputs.sourceAxisDistance, geometryPattern, LOCAL_TEXT("ConditionsFile", "焦点 - 回転中心間距離")));
    records.push_back(number(inputs.beamSizeRotation, geometryPattern, LOCAL_TEXT("ConditionsFile", "回転方向の線束の大きさ")));
    records.push_back(number(inputs.beamSizeBodyAxis, geometryPattern, LOCAL_TEXT("ConditionsFile", "体軸方向の線束の大きさ")));
    records.push_back(number(inputs.phantomFlatLength, geometryPattern, LOCAL_TEXT("ConditionsFile", "ファントムの a")));
    records.push_back(number(inputs.phantomThickness, geometryPattern, LOCAL_TEXT("ConditionsFile", "ファントムの b")));
    records.push_back(number(inputs.historyCount, historyPattern, LOCAL_TEXT("ConditionsFile", "ヒストリー数")));
    // Records 10 onward hold directions 0 to n, so n + 1 profile records follow this count.
    const int n = spectrum.lastDirection;
    records.push_back(formatted(n, "000", LOCAL_TEXT("ConditionsFile", "最後の方向の番号")));
    for (int i = 0; i <= n; ++i)
        records.push_back(formatted(spectrum.directionDistance[i], "000.0", LOCAL_TEXT("ConditionsFile", "方向の距離"))
                          + formatted(spectrum.filterPathLength[i] * 0.1, "  00.0000", LOCAL_TEXT("ConditionsFile", "濾過")));
    // Bin e gets energy 0.5·e (bin 128 gives 64.0) and the fluence of direction 0.
    for (int e = 1; e <= SpectrumData::binCount; ++e)
        records.push_back(formatted(0.5 * e, "0000.0", LOCAL_TEXT("ConditionsFile", "エネルギー"))
                          + formatted(spectrum.directionFluence[0][e], "  0.000E+00", LOCAL_TEXT("ConditionsFile", "フルエンス")));
    return records;
}

void writeConditionsFile(const std::string& path, const std::vector<std::string>& records)
{
    std::string content;
    // Lines end in CRLF on every platform.
    for (const auto& record : records)
        content += record + "\r\n";
    // The replacement lives in an optional so that a failure to create it and a failure to write
    // or commit it give different messages.
    std::optional<orvell::FileReplacement> file;
    try {
        file.emplace(path);
    } catch (const orvell::IoError& error) {
        throw ConditionsError({LOCAL_TEXT("ConditionsFile", "%1 を作成できません（%2）。"), {path, error.reason()}});
    }
    try {
        file->write(content);
        file->commit();
    } catch (const orvell::IoError& error) {
        throw ConditionsError({LOCAL_TEXT("ConditionsFile", "%1 を置き換えられません（%2）。"), {path, error.reason()}});
    }
}
