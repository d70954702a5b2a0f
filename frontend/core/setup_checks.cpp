#include "setup_checks.h"

#include "number_format.h"
#include "run_limits.h"

#include <cmath>

namespace lim = orvell::limits;

namespace {

// The value joken.dat will carry for a typed text: the number at its start, rounded by the
// record's pattern. Not finite when the pattern cannot write it.
double writtenValue(const std::string& text, const char* pattern)
{
    const double typed = numberFromText(text);
    if (!std::isfinite(typed))
        return typed;
    return numberFromText(formatNumber(typed, pattern));
}

std::string cm(double value) { return formatNumber(value, "0.0") + " cm"; }

// field: the quantity with its particle ("…は").
std::string tooLarge(const char* field, double value)
{
    return std::string(field) + " " + cm(lim::maxGeometryValue) + " 以下にしてください（入力値 "
           + (std::isfinite(value) ? cm(value) : std::string("範囲外")) + "）。";
}

} // namespace

std::optional<std::string> setupInputProblem(const SetupInputs& inputs)
{
    if (numberFromText(inputs.beamSizeBodyAxis) < lim::minBeamSizeBodyAxis)
        return "体軸方向の線束の大きさは " + cm(lim::minBeamSizeBodyAxis) + " 以上にしてください。";
    if (numberFromText(inputs.beamSizeRotation) < lim::minBeamSizeRotation)
        return "回転方向の線束の大きさは " + cm(lim::minBeamSizeRotation) + " 以上にしてください。";

    const double rotation = writtenValue(inputs.beamSizeRotation, geometryPattern);
    const double bodyAxis = writtenValue(inputs.beamSizeBodyAxis, geometryPattern);
    const double a = writtenValue(inputs.phantomFlatLength, geometryPattern);
    const double b = writtenValue(inputs.phantomThickness, geometryPattern);
    const double sad = writtenValue(inputs.sourceAxisDistance, geometryPattern);
    const double histories = writtenValue(inputs.historyCount, historyPattern);

    if (!(rotation <= lim::maxGeometryValue))
        return tooLarge("回転方向の線束の大きさは", rotation);
    if (!(bodyAxis <= lim::maxGeometryValue))
        return tooLarge("体軸方向の線束の大きさは", bodyAxis);
    if (a < 0)
        return "ファントムの a は 0 cm 以上にしてください（入力値 " + cm(a) + "）。";
    if (!(a <= lim::maxGeometryValue))
        return tooLarge("ファントムの a は", a);
    if (!(b > 0))
        return "ファントムの b は 0 cm より大きくしてください（入力値 " + cm(b) + "）。";
    if (!(b <= lim::maxGeometryValue))
        return tooLarge("ファントムの b は", b);
    if (!(sad <= lim::maxGeometryValue))
        return tooLarge("焦点 - 回転中心間距離は", sad);
    if (!lim::sourceOutsidePhantom(sad, a, b))
        return "焦点 - 回転中心間距離は、焦点がファントムの外に出るよう "
               + formatNumber(lim::minimumSourceAxisDistance(a, b), "0.00")
               + " cm より大きくしてください（入力値 " + cm(sad) + "、a = " + cm(a) + "、b = "
               + cm(b) + "）。";
    if (!(histories >= lim::minHistoryCount && histories <= lim::maxHistoryCount))
        return "ヒストリー数は " + formatNumber(lim::minHistoryCount, "0") + " 以上 "
               + formatNumber(lim::maxHistoryCount, "0.0E+00") + " 以下にしてください（入力値 "
               + (std::isfinite(histories) ? formatNumber(histories, "0.000E+00")
                                           : std::string("範囲外"))
               + "）。";

    const std::string resultFile = inputs.resultName + resultExtension;
    if (inputs.resultName.empty())
        return std::string("結果保存ファイル名が空です。名前を入力してください。");
    if (!lim::resultNameProblem(resultFile).empty()) {
        std::string inputsList;
        for (std::string_view input : lim::inputFileNames)
            inputsList += (inputsList.empty() ? "" : "、") + std::string(input);
        return "結果保存ファイル名「" + resultFile + "」は使えません。フォルダを含まず、入力ファイル（"
               + inputsList + "）とも異なる名前にしてください。";
    }
    return std::nullopt;
}

std::optional<std::string> setupInputWarning(const SetupInputs& inputs)
{
    const double a = writtenValue(inputs.phantomFlatLength, geometryPattern);
    const double b = writtenValue(inputs.phantomThickness, geometryPattern);
    if (0.5 * a + 0.5 * b <= lim::gridHalfWidth && 0.5 * b <= lim::gridHalfThickness)
        return std::nullopt;
    return "ファントム（a = " + cm(a) + "、b = " + cm(b) + "）が線量グリッドより大きいため、線量は中心から"
           + " ±" + formatNumber(10 * lim::gridHalfWidth, "0") + " mm × ±"
           + formatNumber(10 * lim::gridHalfThickness, "0")
           + " mm の範囲しか記録されません。このまま計算を開始します。";
}
