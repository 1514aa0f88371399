#include "products/fnc/SvgNumber.h"

#include <charconv>

namespace fnc
{
juce::String svgNumber (double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}
} // namespace fnc
