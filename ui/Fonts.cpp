#include "ui/Fonts.h"

#include "platform/SystemFonts.h"
#include "ui/SfntNames.h"

#include <OvResources.h>

#include <array>
#include <iterator>
#include <mutex>
#include <optional>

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

// The kit's families that are looked up among the installed faces; the embedded display
// typeface is found apart.
constexpr const char* installedKitFamilies[] = { "Tahoma", "Segoe UI", "Consolas", "Courier New" };
constexpr int numInstalledKitFamilies = (int) std::size (installedKitFamilies);

int installedKitFamilyIndex (const juce::String& family)
{
    for (int i = 0; i < numInstalledKitFamilies; ++i)
        if (family == installedKitFamilies[i])
            return i;
    return -1;
}

juce::Typeface::Ptr lookUpInstalledFace (const juce::String& family, bool bold)
{
    // Wine's Tahoma Bold draws with the regular strokes in the framework; DejaVu Sans, of the
    // same wide humanist cut, has a bold that draws bold.
    if (bold && family == "Tahoma")
        if (auto face = platform::findInstalledTypeface ("DejaVu Sans", "Bold"))
            return face;
    return platform::findInstalledTypeface (family, bold ? "Bold" : "Regular");
}

juce::Font makeRowFont (const FontEntry& entry)
{
    const juce::Font named (entry.family, entry.style, entry.height);
    if (auto face = findKitTypeface (named))
        return juce::Font (face).withHeight (entry.height);
    return named;
}

/** What the kit's fonts cost to find, paid once: the embedded display face, the face of each kit
    family in each weight, found or not (a family that is not installed is not looked for again on
    every paint), and the font of each table row. Released with the framework's other objects at shutdown. */
class FontCache : private juce::DeletedAtShutdown
{
public:
    ~FontCache() override { clearSingletonInstance(); }

    /** Any thread. */
    juce::Typeface::Ptr getFace (int familyIndex, bool bold)
    {
        const std::scoped_lock guard (lock);
        auto& slot = faces[(size_t) familyIndex][bold ? 1 : 0];
        if (! slot.lookedUp)
        {
            slot.face = lookUpInstalledFace (installedKitFamilies[familyIndex], bold);
            slot.lookedUp = true;
        }
        return slot.face;
    }

    /** Any thread. */
    juce::Typeface::Ptr getEmbeddedFace()
    {
        const std::scoped_lock guard (lock);
        if (embedded == nullptr)
        {
            const auto data = withFamilyName (OvResources::RoundsBlack_ttf, (size_t) OvResources::RoundsBlack_ttfSize,
                                              embeddedFamilyName);
            embedded = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        }
        return embedded;
    }

    /** Message thread. Row numFontIds is the default row. */
    const juce::Font& getRowFont (int row)
    {
        auto& font = rowFonts[(size_t) row];
        if (! font.has_value())
            font = makeRowFont (row < numFontIds ? fontTable[row] : defaultEntry);
        return *font;
    }

    JUCE_DECLARE_SINGLETON (FontCache, false)

private:
    struct Slot
    {
        bool lookedUp = false;
        juce::Typeface::Ptr face;
    };

    std::mutex lock;
    juce::Typeface::Ptr embedded;
    std::array<std::array<Slot, 2>, (size_t) numInstalledKitFamilies> faces;
    std::array<std::optional<juce::Font>, (size_t) numFontIds + 1> rowFonts;
};

JUCE_IMPLEMENT_SINGLETON (FontCache)
} // namespace

const FontEntry& getFontEntry (int id)
{
    return id >= 0 && id < numFontIds ? fontTable[id] : defaultEntry;
}

juce::Typeface::Ptr getEmbeddedTypeface()
{
    return FontCache::getInstance()->getEmbeddedFace();
}

juce::Typeface::Ptr findKitTypeface (const juce::Font& font)
{
    const auto family = font.getTypefaceName();
    if (family == embeddedFamilyName)
        return getEmbeddedTypeface();
    const auto index = installedKitFamilyIndex (family);
    if (index < 0)
        return nullptr;
    return FontCache::getInstance()->getFace (index, font.getTypefaceStyle().containsIgnoreCase ("bold"));
}

juce::Font getFont (int id)
{
    return FontCache::getInstance()->getRowFont (id >= 0 && id < numFontIds ? id : numFontIds);
}

void preloadFonts()
{
    JUCE_ASSERT_MESSAGE_THREAD
    for (int row = 0; row <= numFontIds; ++row)
        FontCache::getInstance()->getRowFont (row);
}

void setFont (juce::Graphics& g, int id)
{
    g.setFont (getFont (id));
}
} // namespace gfx
