// The chips' piano-roll thumbnail: which rows a pitch takes, how a note's length is scaled, and
// that no note vanishes.
#include "DvkTestContent.h"

#include "products/dvk/ChipPreview.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::importContent;

constexpr juce::uint32 previewBackground = 0xff76a172;

/** The rows of a column that are drawn black, as "first-last" runs of pixel rows. */
juce::String blackRowsAt (const juce::Image& image, int x)
{
    juce::StringArray runs;
    int start = -1;
    for (int y = 0; y <= image.getHeight(); ++y)
    {
        const bool black = y < image.getHeight() && image.getPixelAt (x, y) == juce::Colours::black;
        if (black && start < 0)
            start = y;
        if (! black && start >= 0)
        {
            runs.add (juce::String (start) + "-" + juce::String (y - 1));
            start = -1;
        }
    }
    return runs.joinIntoString (",");
}
} // namespace

TEST (DvkChipPreview, APitchTakesItsRowInARangeOfAtLeastEightRows)
{
    const struct
    {
        const char* name;
        juce::var content;
        const char* rows; // of the 80-pixel-high image, 10 pixels a row when 8 rows are shown
    } cases[] = {
        { "one note is row high - pitch of 57..64", importContent ({ { 60, 0, 256 } }), "40-49" },
        { "pitch 2 alone shows rows 0 to 7", importContent ({ { 2, 0, 256 } }), "50-59" },
        { "pitch 126 alone shows rows 120 to 127", importContent ({ { 126, 0, 256 } }), "10-19" },
        { "a payload note", ov::test::onePayload (60, 256), "40-49" },
        { "sixteen pitches give rows of five pixels", importContent ({ { 60, 0, 256 }, { 75, 0, 256 } }), "0-4,75-79" },
    };
    for (const auto& c : cases)
    {
        const auto image = dvk::renderChipPreview (c.content, 100, 80, juce::Colour (previewBackground));
        ASSERT_TRUE (image.isValid()) << c.name;
        EXPECT_EQ (blackRowsAt (image, 5), juce::String (c.rows)) << c.name;
    }
}

TEST (DvkChipPreview, NotesAreScaledToThePassageOrToTheLastNoteEnd)
{
    // The payload's bar is 1024 ticks long and its quarter note covers the first quarter of the image.
    const auto payload = dvk::renderChipPreview (ov::test::onePayload (60, 256), 100, 80, juce::Colours::white);
    EXPECT_EQ (payload.getPixelAt (20, 45), juce::Colours::black);
    EXPECT_EQ (payload.getPixelAt (30, 45), juce::Colours::white);
    // Import content ends with its last note: a second note from 256 to 512 fills the right half.
    const auto imported = dvk::renderChipPreview (importContent ({ { 60, 0, 256 }, { 60, 256, 256 } }), 100, 80, juce::Colours::white);
    EXPECT_EQ (imported.getPixelAt (20, 45), juce::Colours::black);
    EXPECT_EQ (imported.getPixelAt (80, 45), juce::Colours::black);
}

TEST (DvkChipPreview, ANoteNarrowerThanAPixelIsDrawnOnePixelWide)
{
    // One tick of 10000 is a hundredth of a pixel; it must still show, at either edge.
    const auto image = dvk::renderChipPreview (importContent ({ { 60, 0, 1 }, { 62, 9999, 1 }, { 64, 5000, 1 } }), 100, 80,
                                               juce::Colour (previewBackground));
    EXPECT_EQ (blackRowsAt (image, 0), "60-69");
    EXPECT_EQ (blackRowsAt (image, 99), "40-49");
    EXPECT_EQ (blackRowsAt (image, 50), "20-29");
}

TEST (DvkChipPreview, ContentWithoutNotesGivesOnlyTheBackgroundAndNoObjectNoImage)
{
    for (const auto* text : { R"({"staffList": []})", R"({"staffList": [{"noteList": [{"pitch": 200, "relativeTicks": 0}]}]})",
                              R"({"barList": [{"barNumber": 1, "meter": "x", "length": -5}], "staffList": []})" })
    {
        const auto image = dvk::renderChipPreview (juce::JSON::parse (text), 10, 10, juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::white) << text;
    }
    EXPECT_FALSE (dvk::renderChipPreview (juce::var(), 10, 10, juce::Colours::white).isValid());
    EXPECT_EQ (dvk::renderChipPreview (importContent ({ { 60, 0, 256 } }), 0, 0, juce::Colours::white).getWidth(), 1);
}
