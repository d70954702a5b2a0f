/*
 * Formats the number with to_chars in general form at the given significant digits, and turns "-0"
 * into "0".
 */
#include "decimal_text.h"

#include <charconv>

std::string decimalText(double value, int significantDigits)
{
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
    std::string written(text, result.ptr);
    return written == "-0" ? "0" : written;
}
