/*
 * Checks the kit's fonts by comparing the table and the faces found for it with expected values,
 * by drawing text and counting dark pixels, and by counting heap allocations. The table names
 * Windows families, so a face's name is compared after translation to the family installed in its
 * place. Boldness is judged from the drawn strokes, since the name of a face does not prove how it
 * looks. The allocation checks need the caches filled beforehand, and a test of the counter itself
 * backs them up.
 */
#include "platform/SystemFonts.h"
#include "ui/Fonts.h"
#include "ui/SfntNames.h"
#include "ui/ZelLookAndFeel.h"

#include "AllocationCounter.h"
#include "Render.h"
#include "TestSupport.h"

#include <OvResources.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// An expected row. The style is compared as text, so an empty one differs from Regular, and the
// height must match both in the table entry and in the font made from it.
struct FontRow
{
    int id;
    juce::String family, style;
    float height;
};

// The kit's font table as its users rely on it; out-of-range ids give the default row.
const FontRow expectedTable[] = {
    { 0, "Tahoma", "Regular", 12 }, { 1, "Tahoma", "Regular", 10 }, { 2, "Tahoma", "Regular", 9 },
    { 3, "Tahoma", "Bold", 12 }, { 4, "Tahoma", "Bold", 14 }, { 5, "Rounds Black", "", 32 },
    { 6, "Rounds Black", "", 28 }, { 7, "Segoe UI", "Bold", 14 }, { 8, "Segoe UI", "Regular", 12 },
    { 9, "Segoe UI", "Bold", 14 }, { 10, "Segoe UI", "Regular", 13 }, { 11, "Segoe UI", "Bold", 12 },
    { 12, "Segoe UI", "Regular", 12 }, { 13, "Segoe UI", "Regular", 13 }, { 14, "Segoe UI", "Bold", 12 },
    { 15, "Segoe UI", "Bold", 12 }, { 16, "Segoe UI", "Bold", 18 }, { 17, "Segoe UI", "Bold", 18 },
    { 18, "Segoe UI", "Bold", 7 }, { 19, "Segoe UI", "Bold", 33 }, { 20, "Segoe UI", "Bold", 25 },
    { 21, "Segoe UI", "Normal", 16 }, { 22, "Segoe UI", "Bold", 16 }, { 23, "Consolas", "Regular", 13 },
    { 24, "Segoe UI", "Regular", 12 }, { 25, "Segoe UI", "Bold", 13 }, { 26, "Segoe UI", "Bold", 10 },
    { 27, "Segoe UI", "Regular", 12 }, { -1, "Segoe UI", "Regular", 12 }, { 1000, "Segoe UI", "Regular", 12 },
    { std::numeric_limits<int>::min(), "Segoe UI", "Regular", 12 },
};

// The Debian faces that stand in for the Windows families.
juce::String installedFamilyFor (const juce::String& family)
{
    if (family == "Segoe UI")
        return "Open Sans";
    if (family == "Consolas")
        return "Inconsolata";
    return family;
}

// The width of the stem of an "l" drawn 80 px high, across its middle.
int stemWidth (const juce::Font& font)
{
    // Setting the height to 80 makes rows of different sizes comparable: a 7 px row and a 33 px
    // row are both measured at 80 px.
    const auto image = ov::test::render (100, 100, [&] (juce::Graphics& g)
    {
        g.setFont (font.withHeight (80.0f));
        g.setColour (juce::Colours::black);
        g.drawText ("l", 0, 0, 100, 100, juce::Justification::centred);
    });
    int width = 0;
    // Reads one row of pixels, at half the height of the 100 px image. Soft edge pixels count only
    // when they are darker than half brightness.
    for (int x = 0; x < image.getWidth(); ++x)
        width += image.getPixelAt (x, 50).getBrightness() < 0.5f ? 1 : 0;
    return width;
}

// Uses the same darkness limit as stemWidth, but over the whole image.
int inkPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
    return count;
}
} // namespace

TEST (Fonts, TableRowsAndTheFontsDrawnForThem)
{
    for (const auto& row : expectedTable)
    {
        SCOPED_TRACE (row.id);
        const auto& entry = gfx::getFontEntry (row.id);
        EXPECT_EQ (juce::String (entry.family), row.family);
        EXPECT_EQ (juce::String (entry.style), row.style);
        EXPECT_FLOAT_EQ (entry.height, row.height);

        const auto font = gfx::getFont (row.id);
        EXPECT_FLOAT_EQ (font.getHeight(), row.height);
        ASSERT_NE (font.getTypefacePtr(), nullptr);
        // Bold rows are checked by their strokes (BoldIdsDrawBold): the face drawn for them may differ.
        if (row.style != "Bold")
        {
            EXPECT_EQ (font.getTypefacePtr()->getName(), installedFamilyFor (row.family));
        }
        // These two families are left out because the style name of their faces need not match the
        // table: the style of Rounds Black is empty there, and Consolas is drawn with another
        // family.
        if (row.family != "Rounds Black" && row.family != "Consolas")
        {
            // Every style other than Bold is expected as Regular, including the Normal of row 21.
            EXPECT_EQ (font.getTypefacePtr()->getStyle(), row.style == "Bold" ? "Bold" : "Regular");
        }
    }
}

TEST (Fonts, BoldIdsDrawBold)
{
    ZelLookAndFeel laf;
    // Gives the regular stem to compare with: row 0 for Tahoma and row 8 for Segoe UI, the only
    // families with bold rows.
    const auto regularStem = [&] (const juce::String& family)
    {
        return stemWidth (family == "Tahoma" ? gfx::getFont (0) : gfx::getFont (8));
    };
    for (int id = 0; id < gfx::numFontIds; ++id)
    {
        const auto& entry = gfx::getFontEntry (id);
        if (juce::String (entry.style) != "Bold")
            continue;
        SCOPED_TRACE (id);
        const auto bold = stemWidth (gfx::getFont (id)), regular = regularStem (entry.family);
        // Asks for a stem at least a quarter wider, in whole numbers: with a regular stem of 8 px,
        // 10 px passes (40 against 40) and 9 px fails (36 against 40).
        EXPECT_GE (bold * 4, regular * 5) << "bold stem " << bold << " px, regular " << regular << " px";
    }

    // A bold font of the default family (the hub's title) goes through the look and feel.
    const auto face = [&] (juce::Font f) { return juce::Font (laf.getTypefaceForFont (f)); };
    const auto bold = stemWidth (face (juce::Font (22.0f, juce::Font::bold)));
    const auto regular = stemWidth (face (juce::Font (22.0f)));
    EXPECT_GE (bold * 4, regular * 5) << "bold stem " << bold << " px, regular " << regular << " px";
}

TEST (Fonts, CachedFontsAndFacesCostNoAllocation)
{
    ZelLookAndFeel laf;
    // Built before the counting starts, so that creating these fonts is not counted.
    const juce::Font named[] = { juce::Font ("Tahoma", "Bold", 12.0f), juce::Font ("Segoe UI", "Regular", 12.0f),
                                 juce::Font ("Consolas", "Regular", 12.0f), juce::Font ("Rounds Black", "", 12.0f) };
    const auto lookUpAll = [&]
    {
        // Runs from -1 up to and including numFontIds, which adds an out-of-range id at each end:
        // the default row must be free of allocations too.
        for (int id = -1; id <= gfx::numFontIds; ++id)
            gfx::getFont (id);
        for (const auto& font : named)
            gfx::findKitTypeface (font);
    };
    // The first pass may allocate while it fills the caches; only the second is counted.
    lookUpAll();
    EXPECT_EQ (ov::test::countAllocations (lookUpAll), 0);
}

// The kit preloads its fonts while it waits for the user: after that no row costs a lookup.
TEST (Fonts, PreloadedRowsCostNoAllocation)
{
    // There is no first pass over the rows here, unlike in the test above: preloading has to be
    // enough.
    gfx::preloadFonts();
    EXPECT_EQ (ov::test::countAllocations ([]
    {
        for (int id = -1; id <= gfx::numFontIds; ++id)
            gfx::getFont (id);
    }), 0);
}

// The check above means something only if the counter sees every way a library allocates.
TEST (Fonts, TheAllocationCounterSeesEveryWayToAllocate)
{
    // Through volatile pointers, so the compiler cannot drop a block it sees freed unused.
    void* (*volatile mallocFn) (std::size_t) = std::malloc;
    void* (*volatile callocFn) (std::size_t, std::size_t) = std::calloc;
    void* (*volatile reallocFn) (void*, std::size_t) = std::realloc;
    void* (*volatile alignedAllocFn) (std::size_t, std::size_t) = std::aligned_alloc;
    int (*volatile posixMemalignFn) (void**, std::size_t, std::size_t) = ::posix_memalign;
    // Each case frees its own block. Reallocating a null pointer acts as a plain allocation, the
    // size given to aligned_alloc is a multiple of its alignment, and the posix_memalign block is
    // freed only on success, because the pointer is not usable otherwise.
    const struct { const char* way; std::function<void()> allocateAndFree; } cases[] = {
        { "malloc", [&] { std::free (mallocFn (16)); } },
        { "calloc", [&] { std::free (callocFn (4, 4)); } },
        { "realloc", [&] { std::free (reallocFn (nullptr, 16)); } },
        { "aligned_alloc", [&] { std::free (alignedAllocFn (64, 64)); } },
        { "posix_memalign", [&] { void* block = nullptr; if (posixMemalignFn (&block, 64, 64) == 0) std::free (block); } },
        { "new", [] { delete new volatile int (1); } },
        { "a string", [] { juce::String text ("a text too long to be kept inside the string object"); } },
    };
    // At least one, not exactly one, since a case may allocate more than once.
    for (const auto& c : cases)
        EXPECT_GE (ov::test::countAllocations (c.allocateAndFree), 1) << c.way;
    // An empty function must give 0, or the counter would be adding allocations of its own.
    EXPECT_EQ (ov::test::countAllocations ([] {}), 0);
}

TEST (Fonts, EqualRowsStaySeparateIdsButGiveEqualFonts)
{
    // Rows 8, 24 and 27 all hold Segoe UI, Regular, 12, so their fonts must compare equal.
    EXPECT_EQ (gfx::getFont (24), gfx::getFont (8));
    EXPECT_EQ (gfx::getFont (27), gfx::getFont (8));
}

TEST (Fonts, SetFontLeavesTheFontOnTheContext)
{
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    // Row 4 is bold, unlike the font a new context starts with, so the check cannot pass by
    // chance.
    gfx::setFont (g, 4);
    EXPECT_EQ (g.getCurrentFont(), gfx::getFont (4));
}

TEST (Fonts, EmbeddedTypefaceIsSharedAndDrawsUnderItsOwnName)
{
    const auto face = gfx::getEmbeddedTypeface();
    ASSERT_NE (face, nullptr);
    // The same pointer must come back, not merely an equal face: the typeface is made once and
    // shared.
    EXPECT_EQ (face, gfx::getEmbeddedTypeface());
    EXPECT_EQ (face->getName(), "Rounds Black");

    const auto image = ov::test::render (200, 50, [] (juce::Graphics& g)
    {
        gfx::setFont (g, 6);
        g.setColour (juce::Colours::black);
        g.drawText ("Harp", 0, 0, 200, 50, juce::Justification::centred);
    });
    ov::test::writeSnapshot (image, "font-rounds-black");
    // A blank image, or a font without these letters, would leave too little ink; the exact shape
    // is not checked.
    EXPECT_GT (inkPixels (image), 200);
}

TEST (Fonts, RenamingLeavesDataThatIsNoFontAlone)
{
    const char notAFont[] = "plain text, no tables";
    // The size includes the terminating zero on both sides of the comparison.
    const auto result = gfx::withFamilyName (notAFont, sizeof (notAFont), "Rounds Black");
    EXPECT_EQ (result, juce::MemoryBlock (notAFont, sizeof (notAFont)));

    // A table directory pointing past the end must not be followed.
    juce::MemoryBlock truncated (OvResources::RoundsBlack_ttf, 200);
    // The whole block is compared, so a rename abandoned halfway would fail as well as a wrong
    // name.
    EXPECT_EQ (gfx::withFamilyName (truncated.getData(), truncated.getSize(), "X"), truncated);
}

TEST (Fonts, LookAndFeelDrawsKitFamiliesNamedDirectly)
{
    ZelLookAndFeel laf;
    // An empty style means that the style is not checked. Courier New is not in the kit's table
    // but is still expected to give a fixed-width face.
    const struct { juce::Font font; juce::String face, style; } cases[] = {
        { juce::Font ("Segoe UI", "Bold", 12.0f), "Open Sans", "Bold" },
        { juce::Font ("Tahoma", "Regular", 12.0f), "Tahoma", "Regular" },
        { juce::Font ("Consolas", "Regular", 12.0f), "Inconsolata", "" },
        { juce::Font ("Courier New", 14.0f, juce::Font::plain), "DejaVu Sans Mono", "" },
        { juce::Font ("Rounds Black", "", 12.0f), "Rounds Black", "" },
        { juce::Font (12.0f), "Tahoma", "Regular" }, // the default sans-serif family
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.font.getTypefaceName());
        const auto face = laf.getTypefaceForFont (c.font);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), c.face);
        if (c.style.isNotEmpty())
        {
            EXPECT_EQ (face->getStyle(), c.style);
        }
    }
}

TEST (Fonts, UnmappedFamiliesAreLookedUpAsTheyAre)
{
    EXPECT_EQ (platform::getInstalledFontFamily ("DejaVu Sans"), "DejaVu Sans");
    // An unknown family gives null and not some fallback face, so a caller can tell that it is
    // missing.
    EXPECT_EQ (platform::findInstalledTypeface ("No Such Family", "Regular"), nullptr);
}
