/*
 * Follows a staff's look from its raw data to pixels. A type id and a name pick a row of the style
 * table, overrides kept in the staff's metadata are laid over that row, and the icon number that
 * results leads to picture data, a cache of scaled copies and the drawing calls. Many of the tests
 * loop over a list of cases with EXPECT and stream the case into the message, so one wrong case is
 * named and does not hide the rest. Tests that draw or read styles build their own TrackStyleSvc,
 * so they do not depend on the order they run in.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "products/lmv/model/InstrumentNameMatch.h"
#include "products/lmv/model/StaffMetaData.h"
#include "products/lmv/model/TrackIconData.h"
#include "products/lmv/model/TrackStyleSvc.h"

using namespace lmv;

// An alias matches when its words stand in the text as whole words, side by side and in the same
// order, whatever their case. "Horn" is thus found in "English Horn" but not in "Hornet", and
// "Bass Clarinet" is not found in "Clarinet Bass".
TEST (TrackStyle, NameMatching)
{
    struct Case { const char* alias; const char* text; bool matches; };
    // Runs of blanks and a tab count as one gap between words, and blanks at the ends are ignored.
    // An empty alias has to miss, since otherwise it would fit every name.
    const Case cases[] = {
        { "Horn", "English Horn", true },        { "English Horn", "english horn 2", true },
        { "Flute", "  flute  ", true },          { "Bass Clarinet", "Clarinet Bass", false },
        { "Sus. Cym", "Sus. Cymbal", false },    { "Horn", "Hornet", false },
        { "Horn", "", false },                   { "", "Horn", false },
        { "Drum Kit", "Big  Drum Kit", true },   { "Drum Kit", "Drum\tKit 1", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (nameMatchesAlias (c.alias, c.text), c.matches) << c.alias << " / " << c.text;

    struct Strip { const char* text; const char* stripped; };
    // A number goes only together with a key before it: "Clarinet in Bb 1" shrinks to "Clarinet",
    // while "Horn 3" keeps its number. A lone note letter, with or without an accidental, counts
    // as a key even at the start, so "Eb Clarinet" loses it and "A B C" becomes empty. "Ax" is an
    // ordinary word and stays.
    const Strip strips[] = {
        { "Clarinet in Bb 1", "Clarinet" }, { "Horn in F", "Horn" },       { "Trumpet in C#  2", "Trumpet" },
        { "  Alto  Saxophone ", "Alto Saxophone" }, { "Bass Drum", "Bass Drum" }, { "A B C", "" },
        { "Horn 3", "Horn 3" },             { "Eb Clarinet", "Clarinet" }, { "Ab", "" }, { "Ax", "Ax" },
    };
    for (const auto& s : strips)
        EXPECT_EQ (stripInstrumentQualifiers (s.text), juce::String (s.stripped)) << s.text;

    // Entries are trimmed and blank ones dropped, so stray commas in a row's names cannot produce
    // an empty alias.
    EXPECT_EQ (splitAliases (" Cor Anglais, ,English Horn ,"), juce::StringArray ({ "Cor Anglais", "English Horn" }));
}

// Position matters in this table: when two rows score the same for a name, the earlier one is
// taken, so inserting or moving a row can change the style a staff gets.
TEST (TrackStyle, TableHasItsRowsInOrder)
{
    const InstrumentStyleTable table;
    const auto& rows = table.getRows();
    // ASSERT rather than EXPECT, because the fixed indexes below reach up to 51 and would run past
    // the end of a shorter table.
    ASSERT_EQ (rows.size(), 52u);
    EXPECT_TRUE (rows[0].isFallback);
    EXPECT_FALSE (rows[0].typeIds.has_value());
    EXPECT_EQ (rows[0].colour, juce::Colour (0xffdd240b));
    for (size_t i = 1; i < rows.size(); ++i)
    {
        EXPECT_FALSE (rows[i].isFallback) << i;
        EXPECT_TRUE (rows[i].initials.isEmpty()) << i;
        // Row 45 is the one row after the fallback without type ids, so only a name can lead to
        // it. Rows 1 to 8 are the reverse: they have type ids but no names.
        EXPECT_EQ (rows[i].typeIds.has_value(), i != 45) << i;
        EXPECT_EQ (rows[i].names.isEmpty(), i <= 8) << i;
    }
    EXPECT_EQ (rows[16].names, "Cor Anglais, English Horn");
    EXPECT_EQ (*rows[51].icon, 17);
}

// The lookup goes from the most to the least specific: an exact type id, then the name, then a
// dotted prefix of the type id, and last the fallback row.
TEST (TrackStyle, Resolution)
{
    struct Case { const char* type; const char* name; juce::uint32 colour; int icon; const char* why; };
    // Two pairs show the order. "instrument.wind.piccolo" is an exact type id, so the name
    // "Trumpet" is ignored; "instrument.strings.violin.solo" is not, so "Trumpet" is tried before
    // the prefix and wins. Among names the longest alias decides: "Bass Clarinet 1" contains
    // "Clarinet" too, but gets icon 19 and not the 18 of the plain clarinet.
    const Case cases[] = {
        { "instrument.strings.viola", "Whatever", 0xffef4136, 9, "exact type id" },
        { "instrument.strings.viola", "Flute", 0xffef4136, 9, "type id before name" },
        { "", "Clarinet in Bb 2", 0xff48c3ee, 18, "name without qualifiers" },
        { "", "English Horn", 0xff48c3ee, 21, "first of two rows with the same score" },
        { "", "Sus. Cym", 0xff39b54a, 36, "row without type id" },
        { "", "Bass Clarinet 1", 0xff48c3ee, 19, "longest alias wins" },
        { "", "French Horn in F", 0xfffcd638, 6, "alias inside qualifiers" },
        { "instrument.wind.flute.alto", "", 0xff48c3ee, 3, "prefix with most dots" },
        { "instrument.keyboard.celesta", "", 0xffee794b, 1, "family prefix" },
        { "instrument.singers.soprano", "Soprano", 0xffe8a0bf, 37, "family prefix after name misses" },
        { "instrument.wind.piccolo", "Trumpet", 0xff48c3ee, 26, "exact beats name" },
        { "instrument.strings.violin.solo", "Trumpet", 0xfffcd638, 2, "name beats prefix" },
        { "other.thing", "Kazoo", 0xffdd240b, -1, "fallback" },
        { "", "", 0xffdd240b, -1, "nothing given" },
        { "Instrument.Strings.Viola", "", 0xffdd240b, -1, "type ids are case-sensitive" },
    };
    const InstrumentStyleTable table;
    for (const auto& c : cases)
    {
        const auto row = table.resolve (c.type, c.name);
        EXPECT_EQ (row.colour, juce::Colour (c.colour)) << c.why;
        // A row without an icon is compared as -1, which cannot be mistaken for a real icon
        // because their numbers start at 0.
        EXPECT_EQ (row.icon.value_or (-1), c.icon) << c.why;
    }
}

// Initials come from the override if it has text, then from the short name, then from the full
// name. With none of these they stay empty, as in the last case.
TEST (TrackStyle, OverridesAndInitials)
{
    struct Case
    {
        const char* name;
        const char* shortName;
        std::vector<std::pair<const char*, const char*>> overrides;
        juce::uint32 colour;
        const char* initials;
    };
    // An empty "initials" override counts as no override, so "Vla." remains. Colour texts are hex
    // digits with alpha first: "80a0b0c0" is a half-transparent colour, not an opaque one. An
    // "iconId" entry changes neither the colour nor the initials.
    const Case cases[] = {
        { "Viola", "Vla.", {}, 0xffef4136, "Vla." },
        { "Flute 1", "", {}, 0xff48c3ee, "Flute 1" },
        { "Viola", "Vla.", { { "backgroundColor", "ff102030" } }, 0xff102030, "Vla." },
        { "Viola", "Vla.", { { "backgroundColor", "80a0b0c0" }, { "initials", "VA" } }, 0x80a0b0c0, "VA" },
        { "Viola", "Vla.", { { "initials", "" } }, 0xffef4136, "Vla." },
        { "Viola", "Vla.", { { "iconId", "3" } }, 0xffef4136, "Vla." },
        { "", "", {}, 0xffdd240b, "" },
    };
    TrackStyleSvc styles;
    for (const auto& c : cases)
    {
        juce::ValueTree overrides ("TRACK_STYLE_OVERRIDES");
        for (const auto& [key, value] : c.overrides)
            overrides.setProperty (key, value, nullptr);
        // The type id is left empty so that the name alone picks the row.
        const auto style = TrackStyleSvc::applyOverrides (styles.getTable().resolve ("", c.name), overrides, c.shortName, c.name);
        EXPECT_EQ (style.colour, juce::Colour (c.colour)) << c.name << " " << c.overrides.size();
        EXPECT_EQ (style.initials, juce::String (c.initials)) << c.name << " " << c.overrides.size();
    }
}

TEST (TrackStyle, IconsDecodeAtTheirSize)
{
    const auto& all = getAllTrackIconData();
    for (int id = 0; id < numTrackIcons; ++id)
    {
        // An icon's number doubles as its position in the array, so entries cannot be reordered
        // without renumbering them.
        EXPECT_EQ (all[(size_t) id].id, id);
        const auto image = TrackIconCache::getFullImage (id);
        ASSERT_TRUE (image.isValid()) << id;
        EXPECT_EQ (image.getWidth(), 200) << id;
        EXPECT_EQ (image.getHeight(), 200) << id;
    }
    EXPECT_FALSE (getTrackIconData (-1).has_value());
    EXPECT_FALSE (getTrackIconData (41).has_value());
    EXPECT_FALSE (TrackIconCache::getFullImage (41).isValid());

    TrackStyleSvc styles;
    EXPECT_FALSE (styles.getIconImage (TrackStyle {}).has_value());
    // Number 0 is a real icon. Whether a style has one must be asked of the optional itself, not
    // by testing the number against zero.
    const auto violin = styles.getIconImage (TrackStyle { {}, {}, 0 });
    ASSERT_TRUE (violin.has_value());
    EXPECT_EQ (violin->getHeight(), 200);
}

TEST (TrackStyle, IconCacheScalesOnce)
{
    TrackIconCache cache;
    const auto first = cache.getIcon (3, 24);
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getHeight(), 24);
    EXPECT_EQ (first.getWidth(), 24);
    // A juce::Image is a handle to shared pixels. Equal pixel data therefore means the second
    // request got the stored picture and did not scale again.
    EXPECT_EQ (cache.getIcon (3, 24).getPixelData(), first.getPixelData());
    // The size is part of what the cache looks up: 25 must not be served with the picture made for
    // 24. Since first still holds its pixels, the new picture cannot reuse their address and look
    // equal by chance.
    EXPECT_NE (cache.getIcon (3, 25).getPixelData(), first.getPixelData());
    EXPECT_FALSE (cache.getIcon (99, 24).isValid());
    EXPECT_FALSE (cache.getIcon (3, 0).isValid());
}

TEST (TrackStyle, DrawIcons)
{
    TrackStyleSvc styles;
    juce::Image canvas (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (canvas);

    // drawIcon reports whether it drew. A size below one pixel and an unknown number both give
    // false, and the pixel in the middle of where the icon would lie stays clear.
    EXPECT_FALSE (styles.drawIcon (g, 0, 0, 0, 0.5f));
    EXPECT_FALSE (styles.drawIcon (g, 77, 0, 0, 24.0f));
    EXPECT_EQ (canvas.getPixelAt (12, 12).getAlpha(), 0);

    // A size of 24.4 is drawn 24 pixels wide, so column 30, checked below, stays empty.
    ASSERT_TRUE (styles.drawIcon (g, 35, 0, 0, 24.4f));
    // The bass drum's ring passes through the picture's middle column near the top.
    int drawn = 0;
    for (int y = 0; y < 24; ++y)
        drawn += canvas.getPixelAt (12, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (drawn, 0);
    EXPECT_EQ (canvas.getPixelAt (30, 12).getAlpha(), 0);

    // Placed at 32, 32 so that it covers 32 to 55 and does not touch the first icon, which ends at
    // 23. The scan below can then only find pixels of the tinted one.
    ASSERT_TRUE (styles.drawIconTinted (g, 35, 32, 32, 24.0f, juce::Colours::red, 1.0f));
    bool redFound = false;
    for (int y = 32; y < 56 && ! redFound; ++y)
        for (int x = 32; x < 56 && ! redFound; ++x)
        {
            const auto p = canvas.getPixelAt (x, y);
            // Only a fully opaque pixel counts, as the smoothed edges of a scaled picture are
            // partly transparent. Finding one ends both loops through their conditions.
            redFound = p.getAlpha() == 255 && p.getRed() == 255 && p.getGreen() == 0;
        }
    EXPECT_TRUE (redFound);

    // The cached picture stays untinted.
    juce::Image plain (juce::Image::ARGB, 24, 24, true);
    juce::Graphics gp (plain);
    ASSERT_TRUE (styles.drawIcon (gp, 35, 0, 0, 24.0f));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const auto p = plain.getPixelAt (x, y);
            // Edge pixels are left out because their colour values are rounded when mixed with
            // transparency. In an opaque pixel green tells the two apart: 255 in the plain
            // picture, 0 after the red tint.
            if (p.getAlpha() == 255)
            {
                EXPECT_EQ (p.getGreen(), 255) << x << "," << y;
            }
        }
}

TEST (TrackStyle, IconSizesAreRoundedToWholePixels)
{
    // Draws on a new, clear canvas of a fixed size, so two results can be compared pixel by pixel
    // and differ only through the icon's size.
    const auto drawn = [] (TrackStyleSvc& styles, float size)
    {
        juce::Image canvas (juce::Image::ARGB, 32, 32, true);
        juce::Graphics g (canvas);
        EXPECT_TRUE (styles.drawIcon (g, 3, 0, 0, size)) << size;
        return canvas;
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    struct Case { float size, sameAs; };
    // Sizes go to the nearest whole pixel: 24.4 becomes 24, 24.6 becomes 25 and 1.4 becomes 1.
    for (const auto& c : { Case { 24.4f, 24.0f }, Case { 24.6f, 25.0f }, Case { 1.4f, 1.0f } })
    {
        // A new service for each case keeps pictures scaled in an earlier case out of this one.
        TrackStyleSvc styles;
        EXPECT_TRUE (same (drawn (styles, c.size), drawn (styles, c.sameAs))) << c.size;
    }
    TrackStyleSvc styles;
    // Shows that the comparison can tell neighbouring sizes apart; without this, the checks above
    // would also pass if size had no effect.
    EXPECT_FALSE (same (drawn (styles, 24.0f), drawn (styles, 25.0f)));
}

TEST (TrackStyle, IconSheetSnapshot)
{
    TrackStyleSvc styles;
    const auto& rows = styles.getTable().getRows();
    // Ten columns and six rows of 48 pixels give room for 60 icons; with more, the sheet has to
    // grow. Icon 23, for example, lands in column 3 of row 2, at x 144 and y 96.
    juce::Image sheet (juce::Image::ARGB, 10 * 48, 6 * 48, true);
    juce::Graphics g (sheet);
    for (int id = 0; id < numTrackIcons; ++id)
    {
        const int x = (id % 10) * 48, y = (id / 10) * 48;
        // The backgrounds simply run through the table's colours and start over at its end. They
        // are not the colours that belong to the icons.
        g.setColour (rows[(size_t) (id % (int) rows.size())].colour);
        g.fillRect (x, y, 48, 48);
        EXPECT_TRUE (styles.drawIcon (g, id, x + 4, y + 4, 40.0f)) << id;
    }
    EXPECT_TRUE (ov::test::writeSnapshot (sheet, "lmvstate-track-icons").existsAsFile());
}

TEST (TrackStyle, StyleOfAStaff)
{
    TrackStyleSvc styles;
    juce::ValueTree staffTree ("STAFF");
    staffTree.setProperty ("instrumentType", "instrument.strings.viola", nullptr);
    staffTree.setProperty ("name", "Viola", nullptr);
    staffTree.setProperty ("shortName", "Vla.", nullptr);
    const Staff staff (staffTree);

    auto style = styles.getStyle (staff);
    EXPECT_EQ (style.colour, juce::Colour (0xffef4136));
    EXPECT_EQ (style.icon, std::optional<int> (9));
    EXPECT_EQ (style.initials, "Vla.");
    // Asking for a style must leave the score data alone, or merely showing a staff would change
    // the document.
    EXPECT_EQ (staffTree.getNumChildren(), 0) << "reading a style creates nothing";
    EXPECT_EQ (styles.getShortLabel (staff), "Vla.");

    StaffMetaData meta (Staff (staffTree).getMetaData());
    // The find method only looks, while the get method used below adds the overrides node when it
    // is missing. Code that just reads should use the first.
    EXPECT_FALSE (meta.findTrackStyleOverrides().has_value());
    EXPECT_EQ (styles.getStyle (staff).initials, "Vla.") << "metadata without overrides";

    auto overrides = meta.getTrackStyleOverrides();
    // Comparing two ValueTrees tells whether they refer to the same node, so this shows that a
    // second call returns the first node and adds no other.
    EXPECT_EQ (meta.getTrackStyleOverrides(), overrides);
    // toString writes the colour in the same hex form with alpha first that the overrides are read
    // in, here "ff336699".
    overrides.setProperty ("backgroundColor", juce::Colour (0xff336699).toString(), nullptr);
    overrides.setProperty ("initials", "V", nullptr);
    // The style is a value worked out at the time of the call, so it has to be asked for again
    // after a change.
    style = styles.getStyle (staff);
    EXPECT_EQ (style.colour, juce::Colour (0xff336699));
    EXPECT_EQ (style.initials, "V");
    EXPECT_EQ (style.icon, std::optional<int> (9));

    meta.removeTrackStyleOverrides();
    EXPECT_FALSE (meta.findTrackStyleOverrides().has_value());
    EXPECT_EQ (styles.getStyle (staff).colour, juce::Colour (0xffef4136));
    // With nothing left to remove, a second call has to pass quietly.
    meta.removeTrackStyleOverrides();

    // The label falls back to the full name once the short name is empty.
    staffTree.setProperty ("shortName", "", nullptr);
    EXPECT_EQ (styles.getShortLabel (staff), "Viola");

    // The staff's own type id drives the lookup when its name matches nothing.
    juce::ValueTree celesta ("STAFF");
    celesta.setProperty ("instrumentType", "instrument.keyboard.celesta", nullptr);
    celesta.setProperty ("name", "Celesta", nullptr);
    EXPECT_EQ (styles.getStyle (Staff (celesta)).colour, juce::Colour (0xffee794b));
    EXPECT_EQ (Staff (celesta).getInstrumentType(), "instrument.keyboard.celesta");
    EXPECT_TRUE (Staff (juce::ValueTree ("STAFF")).getInstrumentType().isEmpty());
}
