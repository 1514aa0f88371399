/*
 * Strips the plus sign before parsing, so the parser sees digits or a minus.
 */
#include "products/music/LeadingInteger.h"

#include "ui/Parsers.h"

namespace music
{
int leadingInteger (const juce::String& text)
{
    const auto trimmed = text.trimStart();
    return gfx::parseInt (trimmed.startsWithChar ('+') ? trimmed.substring (1) : trimmed);
}
} // namespace music
