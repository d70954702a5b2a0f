// The CSV texts of the summary and the profiles: columns, units, errors, number form.

#include "dose_patterns.h"
#include "export_csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <vector>

namespace {

// Splits text into its lines at each CR LF and drops the separators, so "a\r\nb\r\n" gives {"a",
// "b"}. Text after the last CR LF is not returned, and the check below reports it.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // Each pass takes the piece from start up to the next CR LF, then resumes two characters
    // later, just past the LF.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return result;
}

} // namespace

TEST(ExportCsv, SummaryInPercentAndInMilligray)
{
    ResultDose dose;
    for (int y = 1; y <= 40; ++y)
        for (int z = 1; z <= 100; ++z)
            for (int x = 1; x <= 200; ++x) {
                // A primary of 0.125 and a scattered of 0.25 give 12.5 % and 25 % in percent, and
                // 1 and 2 mGy with the factor 8 used below.
                dose(1, x, y, z) = 0.125;
                dose(2, x, y, z) = 0.25;
            }
    dose(2, 7, 1, 2) = 0.5; // the scattered maximum
    // Fills component 0, the total column, with the sum of the two parts: 0.125 + 0.25 gives 37.5
    // %, and 0.125 + 0.5 gives the 62.5 % in the maximum's row.
    dose.formTotals();
    // With a = b = 20, the side point lies at 190 mm and the top point at 90 mm. The null error
    // grid leaves out the sigma columns.
    const DoseSummary summary = summariseDose(dose, nullptr, 20, 20);
    const auto percent = lines(summaryCsv(summary, DoseUnit::percent()));
    ASSERT_EQ(percent.size(), std::size_t(10));
    EXPECT_EQ(percent[0], "figure,unit,primary,scattered,total,x_mm,y_mm,z_mm");
    EXPECT_EQ(percent[1], "centre,%,12.5,25,37.5,0,0,0");
    EXPECT_EQ(percent[2], "periphery_top,%,12.5,25,37.5,0,0,90");
    EXPECT_EQ(percent[3], "periphery_side,%,12.5,25,37.5,190,0,0");
    EXPECT_EQ(percent[4], "periphery_mean,%,12.5,25,37.5,,,");
    EXPECT_EQ(percent[5], "weighted,%,12.5,25,37.5,,,");
    EXPECT_EQ(percent[6].substr(0, 15), "phantom_mean,%,");
    EXPECT_EQ(percent[8], "maximum_scattered,%,12.5,50,62.5,6.5,2.5,1.5");
    const auto milligray = lines(summaryCsv(summary, DoseUnit::milligray(8)));
    EXPECT_EQ(milligray[1], "centre,mGy,1,2,3,0,0,0");
    // A figure beyond the grid keeps its row with empty values.
    const auto wide = lines(summaryCsv(summariseDose(dose, nullptr, 30, 20), DoseUnit::percent()));
    // With a = 30 the side point moves to 240 mm, beyond the grid's 200 mm, so the row keeps its
    // coordinates but its values stay empty.
    EXPECT_EQ(wide[3], "periphery_side,%,,,,240,0,0");
    EXPECT_EQ(wide[5], "weighted,%,,,,,,");
}

TEST(ExportCsv, SummaryWithStandardErrors)
{
    const auto dose = dose_patterns::uniformDose(0.2);
    const auto errors = dose_patterns::uniformDose(0.004);
    const auto text = lines(summaryCsv(summariseDose(*dose, errors.get(), 20, 20), DoseUnit::percent()));
    EXPECT_EQ(text[0], "figure,unit,primary,scattered,total,primary_sigma,scattered_sigma,"
                       "total_sigma,x_mm,y_mm,z_mm");
    EXPECT_EQ(text[1], "centre,%,20,20,20,0.4,0.4,0.4,0,0,0");
}

TEST(ExportCsv, ProfilesWithAndWithoutErrors)
{
    const auto dose = dose_patterns::uniformDose(0.5);
    const auto errors = dose_patterns::uniformDose(0.01);
    const auto plain = lines(profilesCsv(doseProfiles(*dose, nullptr, {0, 0, 0}, 20, 20), DoseUnit::percent()));
    ASSERT_EQ(plain.size(), std::size_t(1 + 680));
    EXPECT_EQ(plain[0], "profile,x_mm,y_mm,z_mm,phantom_fraction,unit,primary,scattered,total");
    // x 199..200 mm next to the centre line lies just beyond the rounded end's edge at z = 1.
    EXPECT_EQ(plain[1], "x,-199.5,2.5,0.5,0.9983,%,50,50,50");
    EXPECT_EQ(plain[201], "x,0.5,2.5,0.5,1,%,50,50,50");
    EXPECT_EQ(plain[401], "y,0.5,-197.5,0.5,1,%,50,50,50");
    EXPECT_EQ(plain[680], "z,0.5,2.5,99.5,1,%,50,50,50");
    const auto sigma =
        lines(profilesCsv(doseProfiles(*dose, errors.get(), {0, 0, 0}, 20, 20), DoseUnit::milligray(2)));
    EXPECT_EQ(sigma[0], "profile,x_mm,y_mm,z_mm,phantom_fraction,unit,primary,scattered,total,"
                        "primary_sigma,scattered_sigma,total_sigma");
    EXPECT_EQ(sigma[201], "x,0.5,2.5,0.5,1,mGy,1,1,1,0.02,0.02,0.02");
}

TEST(ExportCsv, DecimalPointWhateverTheLocale)
{
    // setlocale's result points to storage that the next call may overwrite, so it is copied into
    // a string before the locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_FAIL() << "the locale de_DE.UTF-8 is missing (scripts/test generates it)";
    // Both the C locale and the C++ global locale switch to a comma decimal, so the check holds
    // whichever of the two the writer consults.
    std::locale::global(std::locale("de_DE.UTF-8"));
    const auto dose = dose_patterns::uniformDose(0.125);
    const std::string text = summaryCsv(summariseDose(*dose, nullptr, 20, 20), DoseUnit::percent());
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_NE(text.find("centre,%,12.5,12.5,12.5,"), std::string::npos) << text;
}
