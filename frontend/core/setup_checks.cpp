/*
 * Decides whether the set-up inputs can be run and whether to warn about them, and builds the
 * message to show. Each typed text is first turned into the value it will have once written with
 * its record's pattern, so the checks see the numbers the engine will read. setupInputProblem
 * returns the message of the first rule that fails and looks no further. setupInputWarning derives
 * a and b the same way and only compares them with the dose grid's half sizes.
 */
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
    // A non-finite typed value is passed on unchanged. The callers write their upper limits as !(x
    // <= max), and every comparison with NaN is false, so such a value is then refused as too
    // large.
    const double typed = numberFromText(text);
    if (!std::isfinite(typed))
        return typed;
    // Formatting and reading back gives the rounded value. With a one-decimal pattern such as
    // "0.0", a typed 12.34 comes back as 12.3.
    return numberFromText(formatNumber(typed, pattern));
}

// One decimal and the unit, e.g. 40 gives "40.0 cm".
std::string cm(double value) { return formatNumber(value, "0.0") + " cm"; }

// An entered value as it will be written, or "out of range" when no pattern can write it.
LocalText entered(double value, const char* pattern, const char* unit)
{
    // A non-finite value is never formatted; it is shown with the out-of-range text instead.
    return std::isfinite(value) ? LocalText(formatNumber(value, pattern) + unit)
                                : LocalText(LOCAL_TEXT("SetupChecks", "範囲外"));
}

// field: the quantity with its particle ("…は").
LocalText tooLarge(TextSource field, double value)
{
    // %1 is the quantity, %2 the geometry limit in cm and %3 the value as it will be written.
    return {LOCAL_TEXT("SetupChecks", "%1 %2 以下にしてください（入力値 %3）。"),
            {field, cm(lim::maxGeometryValue), entered(value, "0.0", " cm")}};
}

} // namespace

std::optional<LocalText> setupInputProblem(const SetupInputs& inputs)
{
    // These two minimums use the typed numbers before rounding. A NaN is not below either limit,
    // so it gets past here and is refused by the negated limit checks further down.
    if (numberFromText(inputs.beamSizeBodyAxis) < lim::minBeamSizeBodyAxis)
        return LocalText(LOCAL_TEXT("SetupChecks", "体軸方向の線束の大きさは %1 以上にしてください。"),
                         {cm(lim::minBeamSizeBodyAxis)});
    if (numberFromText(inputs.beamSizeRotation) < lim::minBeamSizeRotation)
        return LocalText(LOCAL_TEXT("SetupChecks", "回転方向の線束の大きさは %1 以上にしてください。"),
                         {cm(lim::minBeamSizeRotation)});

    // From here on every check uses the rounded values.
    const double rotation = writtenValue(inputs.beamSizeRotation, geometryPattern);
    const double bodyAxis = writtenValue(inputs.beamSizeBodyAxis, geometryPattern);
    const double a = writtenValue(inputs.phantomFlatLength, geometryPattern);
    const double b = writtenValue(inputs.phantomThickness, geometryPattern);
    const double sad = writtenValue(inputs.sourceAxisDistance, geometryPattern);
    const double histories = writtenValue(inputs.historyCount, historyPattern);

    if (!(rotation <= lim::maxGeometryValue))
        return tooLarge(LOCAL_TEXT("SetupChecks", "回転方向の線束の大きさは"), rotation);
    if (!(bodyAxis <= lim::maxGeometryValue))
        return tooLarge(LOCAL_TEXT("SetupChecks", "体軸方向の線束の大きさは"), bodyAxis);
    // A NaN a is not below 0, so it is caught by the next check instead.
    if (a < 0)
        return LocalText(LOCAL_TEXT("SetupChecks", "ファントムの a は 0 cm 以上にしてください（入力値 %1）。"), {cm(a)});
    if (!(a <= lim::maxGeometryValue))
        return tooLarge(LOCAL_TEXT("SetupChecks", "ファントムの a は"), a);
    // The negated form also refuses a non-finite b here, since !(NaN > 0) is true.
    if (!(b > 0))
        return LocalText(LOCAL_TEXT("SetupChecks", "ファントムの b は 0 cm より大きくしてください（入力値 %1）。"), {cm(b)});
    if (!(b <= lim::maxGeometryValue))
        return tooLarge(LOCAL_TEXT("SetupChecks", "ファントムの b は"), b);
    if (!(sad <= lim::maxGeometryValue))
        return tooLarge(LOCAL_TEXT("SetupChecks", "焦点 - 回転中心間距離は"), sad);
    // sad has already passed its limit above. The lower bound in the message is
    // minimumSourceAxisDistance(a, b) printed with two decimals.
    if (!lim::sourceOutsidePhantom(sad, a, b))
        return LocalText(LOCAL_TEXT("SetupChecks", "焦点 - 回転中心間距離は、焦点がファントムの外に出るよう %1 cm "
                                                   "より大きくしてください（入力値 %2、a = %3、b = %4）。"),
                         {formatNumber(lim::minimumSourceAxisDistance(a, b), "0.00"), cm(sad), cm(a), cm(b)});
    // The negated range test refuses non-finite counts too; entered then shows the out-of-range
    // text instead of a number.
    if (!(histories >= lim::minHistoryCount && histories <= lim::maxHistoryCount))
        return LocalText(LOCAL_TEXT("SetupChecks", "ヒストリー数は %1 以上 %2 以下にしてください（入力値 %3）。"),
                         {formatNumber(lim::minHistoryCount, "0"), formatNumber(lim::maxHistoryCount, "0.0E+00"),
                          entered(histories, "0.000E+00", "")});

    // Built before the empty check because the later message quotes the full file name with its
    // extension.
    const std::string resultFile = inputs.resultName + resultExtension;
    if (inputs.resultName.empty())
        return LocalText(LOCAL_TEXT("SetupChecks", "結果保存ファイル名が空です。名前を入力してください。"));
    // Only whether resultNameProblem returns an empty text matters here; the message shown is
    // built below.
    if (!lim::resultNameProblem(resultFile).empty()) {
        std::vector<LocalText> names;
        for (std::string_view input : lim::inputFileNames)
            names.emplace_back(std::string(input));
        // The input files in a list joined in the language's way.
        LocalText list = names.back();
        // The list is built from right to left. For names A, B and C it starts as C, becomes
        // "B、C", then "A、B、C". inputFileNames must hold at least one name, because back() is
        // taken.
        for (std::size_t i = names.size() - 1; i-- > 0;)
            list = LocalText(LOCAL_TEXT("SetupChecks", "%1、%2"), {names[i], list});
        return LocalText(LOCAL_TEXT("SetupChecks", "結果保存ファイル名「%1」は使えません。フォルダを含まず、入力ファイル（%2）"
                                                   "とも異なる名前にしてください。"),
                         {resultFile, list});
    }
    return std::nullopt;
}

std::optional<LocalText> setupInputWarning(const SetupInputs& inputs)
{
    const double a = writtenValue(inputs.phantomFlatLength, geometryPattern);
    const double b = writtenValue(inputs.phantomThickness, geometryPattern);
    // The phantom fits when half of a plus half of b lies within gridHalfWidth and half of b
    // within gridHalfThickness. With a NaN, both comparisons are false, so the warning is
    // returned.
    if (0.5 * a + 0.5 * b <= lim::gridHalfWidth && 0.5 * b <= lim::gridHalfThickness)
        return std::nullopt;
    // The grid half sizes are in cm; multiplying by 10 shows them in mm.
    return LocalText(LOCAL_TEXT("SetupChecks", "ファントム（a = %1、b = %2）が線量グリッドより大きいため、線量は中心から "
                                               "±%3 mm × ±%4 mm の範囲しか記録されません。このまま計算を開始します。"),
                     {cm(a), cm(b), formatNumber(10 * lim::gridHalfWidth, "0"),
                      formatNumber(10 * lim::gridHalfThickness, "0")});
}
