/*
 * Formats dose fractions through a DoseUnit's scale, reads a typed air kerma, and makes the
 * colour-scale labels.
 */
#include "dose_unit.h"

#include "number_format.h"

#include <cmath>

std::string DoseUnit::text(double doseFraction) const
{
    return formatNumber(shown(doseFraction), milligray_ ? "##0.00" : "##0.0");
}

std::string DoseUnit::textWithError(double doseFraction, double standardError) const
{
    return text(doseFraction) + " ±" + text(standardError);
}

double airKermaFromText(const std::string& text)
{
    const double value = numberFromText(text);
    // Zero, negative values, NaN and anything above maxAirKermaMilligray all give 0, which the
    // window takes as percent.
    return value > 0 && value <= maxAirKermaMilligray ? value : 0;
}

std::string scaleLabelText(double shownValue)
{
    std::string text = formatNumber(shownValue, "0.0");
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    // A small negative such as -0.04 formats as "-0.0", is trimmed to "-0", and is shown as "0".
    return text == "-0" ? "0" : text;
}
