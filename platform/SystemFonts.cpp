#include "platform/SystemFonts.h"

#include "platform/TypefaceStore.h"

#include <mutex>

namespace platform
{
namespace
{
struct FamilyMapping
{
    const char* windowsFamily;
    std::initializer_list<const char*> candidates;
};

const FamilyMapping familyMappings[] = {
    { "Tahoma", { "Tahoma" } },
    { "Segoe UI", { "Open Sans", "Noto Sans", "DejaVu Sans" } },
    { "Consolas", { "Inconsolata", "Noto Sans Mono", "DejaVu Sans Mono" } },
    { "Courier New", { "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono" } },
    // The host's music fonts; without them every sign the kit draws comes from Noto Music, which
    // has them all, quarter tones and clef included (MusicSigns.h draws from vectors without it).
    { "Opus Std", { "Opus Std", "Noto Music" } },
    { "Opus Special Std", { "Opus Special Std", "Noto Music" } },
};

// Wine keeps its faces outside fontconfig's folders, where the framework does not look.
void scanExtraFontFolders()
{
    static std::once_flag once;
    std::call_once (once, []
    {
        const juce::File wineFonts ("/usr/share/wine/fonts");
        if (wineFonts.isDirectory())
            juce::Typeface::scanFolderForFonts (wineFonts);
    });
}

bool isInstalled (const juce::String& family)
{
    return juce::Font::findAllTypefaceNames().contains (family, true);
}
} // namespace

juce::String getInstalledFontFamily (const juce::String& family)
{
    scanExtraFontFolders();
    for (const auto& mapping : familyMappings)
    {
        if (! family.equalsIgnoreCase (mapping.windowsFamily))
            continue;
        for (const auto* candidate : mapping.candidates)
            if (isInstalled (candidate))
                return candidate;
    }
    return family;
}

juce::Typeface::Ptr findInstalledTypeface (const juce::String& family, const juce::String& style)
{
    const juce::String weight = style.containsIgnoreCase ("bold") ? "Bold" : "Regular";
    return TypefaceStore::get (family + "|" + weight, [&]() -> juce::Typeface::Ptr
    {
        const auto installed = getInstalledFontFamily (family);
        if (! isInstalled (installed))
            return nullptr;
        const auto styles = juce::Font::findAllTypefaceStyles (installed);
        const auto chosen = styles.contains (weight, true) ? weight : styles[0];
        return juce::Typeface::createSystemTypefaceFor (juce::Font (installed, chosen, 12.0f));
    });
}
} // namespace platform
