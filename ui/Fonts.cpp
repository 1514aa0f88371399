#include "ui/Fonts.h"

#include "platform/SystemFonts.h"
#include "platform/TypefaceStore.h"
#include "ui/SfntNames.h"

#include <OvResources.h>

namespace gfx
{
namespace
{
constexpr FontEntry defaultEntry { "Segoe UI", "Regular", 12.0f, false };

constexpr FontEntry fontTable[numFontIds] = {
    { "Tahoma", "Regular", 12.0f, false },   // 0
    { "Tahoma", "Regular", 10.0f, false },   // 1
    { "Tahoma", "Regular", 9.0f, false },    // 2
    { "Tahoma", "Bold", 12.0f, false },      // 3
    { "Tahoma", "Bold", 14.0f, false },      // 4
    { embeddedFamilyName, "", 32.0f, true }, // 5
    { embeddedFamilyName, "", 28.0f, true }, // 6
    { "Segoe UI", "Bold", 14.0f, false },    // 7
    { "Segoe UI", "Regular", 12.0f, false }, // 8
    { "Segoe UI", "Bold", 14.0f, false },    // 9
    { "Segoe UI", "Regular", 13.0f, false }, // 10
    { "Segoe UI", "Bold", 12.0f, false },    // 11
    { "Segoe UI", "Regular", 12.0f, false }, // 12
    { "Segoe UI", "Regular", 13.0f, false }, // 13
    { "Segoe UI", "Bold", 12.0f, false },    // 14
    { "Segoe UI", "Bold", 12.0f, false },    // 15
    { "Segoe UI", "Bold", 18.0f, false },    // 16
    { "Segoe UI", "Bold", 18.0f, false },    // 17
    { "Segoe UI", "Bold", 7.0f, false },     // 18
    { "Segoe UI", "Bold", 33.0f, false },    // 19
    { "Segoe UI", "Bold", 25.0f, false },    // 20
    { "Segoe UI", "Normal", 16.0f, false },  // 21
    { "Segoe UI", "Bold", 16.0f, false },    // 22
    { "Consolas", "Regular", 13.0f, false }, // 23
    { "Segoe UI", "Regular", 12.0f, false }, // 24
    { "Segoe UI", "Bold", 13.0f, false },    // 25
    { "Segoe UI", "Bold", 10.0f, false },    // 26
};

bool isKitFamily (const juce::String& family)
{
    for (const auto& entry : fontTable)
        if (family == entry.family)
            return true;
    return false;
}
} // namespace

const FontEntry& getFontEntry (int id)
{
    return id >= 0 && id < numFontIds ? fontTable[id] : defaultEntry;
}

juce::Typeface::Ptr getEmbeddedTypeface()
{
    return platform::TypefaceStore::get (embeddedFamilyName, []
    {
        const auto data = withFamilyName (OvResources::RoundsBlack_ttf, (size_t) OvResources::RoundsBlack_ttfSize,
                                          embeddedFamilyName);
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    });
}

juce::Typeface::Ptr findKitTypeface (const juce::Font& font)
{
    const auto family = font.getTypefaceName();
    if (family == embeddedFamilyName)
        return getEmbeddedTypeface();
    if (! isKitFamily (family))
        return nullptr;
    return platform::findInstalledTypeface (family, font.getTypefaceStyle());
}

juce::Font getFont (int id)
{
    const auto& entry = getFontEntry (id);
    const juce::Font named (entry.family, entry.style, entry.height);
    if (auto face = findKitTypeface (named))
        return juce::Font (face).withHeight (entry.height);
    return named;
}

void setFont (juce::Graphics& g, int id)
{
    g.setFont (getFont (id));
}
} // namespace gfx
