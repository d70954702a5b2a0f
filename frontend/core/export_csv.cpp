/*
 * Builds the summary and profile CSV files as whole strings: a header whose sigma columns depend
 * on whether standard errors are present, then one line per figure or profile row. The two field
 * helpers write each field in the shown unit. A missing value or position leaves its fields empty
 * but keeps the commas, so every line has as many columns as the header.
 */
#include "export_csv.h"

#include "decimal_text.h"

namespace {

constexpr const char* lineEnd = "\r\n";
constexpr const char* valueColumns = "primary,scattered,total";
constexpr const char* sigmaColumns = ",primary_sigma,scattered_sigma,total_sigma";

// Three values in the unit, or three empty fields.
std::string componentFields(const std::optional<ComponentValues>& values, const DoseUnit& unit)
{
    // A comma goes between fields even when values is empty, so an absent triple still yields ",,"
    // and the columns stay aligned.
    std::string text;
    for (int c = 0; c < 3; ++c) {
        if (c > 0)
            text += ',';
        if (values)
            text += decimalText(unit.shown((*values)[c]));
    }
    return text;
}

std::string positionFields(const std::optional<std::array<double, 3>>& position)
{
    std::string text;
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0)
            text += ',';
        if (position)
            text += decimalText((*position)[axis]);
    }
    return text;
}

} // namespace

std::string summaryCsv(const DoseSummary& summary, const DoseUnit& unit)
{
    // The sigma columns appear when either the centre or the phantom mean has a standard error;
    // any figure without one then gets three empty sigma fields.
    const bool withErrors = summary.centre.standardError.has_value()
                            || summary.phantomMean.standardError.has_value();
    std::string text = std::string("figure,unit,") + valueColumns + (withErrors ? sigmaColumns : "")
                       + ",x_mm,y_mm,z_mm" + lineEnd;
    const std::pair<const char*, const SummaryFigure*> figures[] = {
        {"centre", &summary.centre},
        {"periphery_top", &summary.peripheryTop},
        {"periphery_side", &summary.peripherySide},
        {"periphery_mean", &summary.peripheryMean},
        {"weighted", &summary.weighted},
        {"phantom_mean", &summary.phantomMean},
        {"maximum_primary", &summary.maximum[0]},
        {"maximum_scattered", &summary.maximum[1]},
        {"maximum_total", &summary.maximum[2]},
    };
    for (const auto& [name, figure] : figures) {
        text += std::string(name) + ',' + unit.symbol() + ',';
        // A figure beyond the grid prints empty dose and sigma fields, but its position is still
        // written.
        text += componentFields(figure->available ? std::optional(figure->dose) : std::nullopt, unit);
        if (withErrors)
            text += ',' + componentFields(figure->available ? figure->standardError : std::nullopt, unit);
        text += ',' + positionFields(figure->position) + lineEnd;
    }
    return text;
}

std::string profilesCsv(const std::vector<ProfileRow>& rows, const DoseUnit& unit)
{
    // Only the first row decides the sigma columns; an empty row list gives just the header line.
    const bool withErrors = !rows.empty() && rows.front().standardError.has_value();
    std::string text = std::string("profile,x_mm,y_mm,z_mm,phantom_fraction,unit,") + valueColumns
                       + (withErrors ? sigmaColumns : "") + lineEnd;
    text.reserve(rows.size() * 96);
    for (const ProfileRow& row : rows) {
        text += row.axis;
        text += ',' + positionFields(row.position) + ',' + decimalText(row.phantomFraction, 4) + ','
                + unit.symbol() + ',' + componentFields(row.dose, unit);
        if (withErrors)
            text += ',' + componentFields(row.standardError, unit);
        text += lineEnd;
    }
    return text;
}
