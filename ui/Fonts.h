#pragma once

#include <juce_graphics/juce_graphics.h>

/** The kit's numbered font table and its embedded display typeface. Message thread, except
    getEmbeddedTypeface, which any thread may call. */
namespace gfx
{
/** One row of the font table, with the family and style names as the kit asks for them. */
struct FontEntry
{
    const char* family;
    const char* style;
    float height;
    bool embedded; ///< drawn with the embedded display typeface in its own style
};

/** Ids 0 to numFontIds - 1 have rows of their own; every other id uses the default row. */
inline constexpr int numFontIds = 27;

/** The family name the embedded display typeface is registered under. */
inline constexpr const char* embeddedFamilyName = "Rounds Black";

/** The table row for an id ("Segoe UI" "Regular" 12 for ids outside the table). */
const FontEntry& getFontEntry (int id);

/** The font of a table row, drawn with the installed face that stands in for its family. */
juce::Font getFont (int id);

/** Finds every row's font now: the first lookup of an installed face scans the font folders, a
    tenth of a second or more that the first window drawing with them would otherwise wait for. */
void preloadFonts();

/** Sets getFont (id) as the context's font; it stays set. */
void setFont (juce::Graphics& g, int id);

/** The display typeface "Rounds Black", created once from the bytes built into the program. */
juce::Typeface::Ptr getEmbeddedTypeface();

/** The typeface that draws a font whose family is a name the kit uses ("Rounds Black", "Tahoma",
    "Segoe UI", "Consolas", "Courier New"); null for any other family. */
juce::Typeface::Ptr findKitTypeface (const juce::Font& font);
} // namespace gfx
