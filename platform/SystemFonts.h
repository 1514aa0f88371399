#pragma once

#include <juce_graphics/juce_graphics.h>

/** Windows font families the kit asks for, mapped onto installed Debian faces:
    "Tahoma" comes from Wine's fonts (fonts-wine), "Segoe UI" from Open Sans (or Noto Sans),
    "Consolas" from Inconsolata, the host's music fonts "Opus Std" and "Opus Special Std" (when not
    installed) from Noto Music (Debian's fonts-noto-core). Other families are looked up as they are. */
namespace platform
{
/** The installed family that stands in for a family name (the name itself when none is mapped). */
juce::String getInstalledFontFamily (const juce::String& family);

/** A typeface of the installed stand-in; the style is reduced to "Bold" or "Regular" the way
    Windows reads style names. Null when no face of the family is installed. */
juce::Typeface::Ptr findInstalledTypeface (const juce::String& family, const juce::String& style);
} // namespace platform
