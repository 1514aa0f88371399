/*
 * Formats numbers with std::to_chars, which ignores the locale, into a stack buffer; svgNumber
 * wraps appendSvgNumber for callers that want a separate string.
 */
#include "products/fnc/SvgNumber.h"

#include <charconv>

namespace fnc
{
void appendSvgNumber (std::string& text, double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);
    text.append (buffer, result.ptr);
}

juce::String svgNumber (double value, int decimals)
{
    std::string text;
    appendSvgNumber (text, value, decimals);
    return juce::String (text);
}
} // namespace fnc
