#pragma once
// Numbers in the export files: "." as decimal point whatever the locale, no grouping, the
// shortest form of the value rounded to the given significant digits ("12.3457", "199.5",
// "0.000125", "1.5e+06"), as spreadsheets and scripts read them.

#include <string>

std::string decimalText(double value, int significantDigits = 6);
