#pragma once

#include <juce_core/juce_core.h>

namespace gfx
{
/** A copy of an OpenType/TrueType font whose family, full and PostScript names are replaced,
    so the face announces itself under the kit's own family name. Data that is not a font
    with a readable name table comes back unchanged. */
juce::MemoryBlock withFamilyName (const void* fontData, size_t size, const juce::String& family);
} // namespace gfx
