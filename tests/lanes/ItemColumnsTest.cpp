// Items gathered by pixel column: which ones count as crowded (a chord at one place is not) or
// stacked (a chord is), and how a crowded column is drawn.
#include "products/lmv/editor/lanes/ItemColumns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct CrowdCase
{
    const char* name;
    std::vector<std::pair<float, int>> items; // x, row
    float x;
    int row, reach;
    bool crowded;
    bool stacked; // another item of the row starts at the very same x
};

class Crowding : public ::testing::TestWithParam<CrowdCase>
{
};

TEST_P (Crowding, AnItemIsCrowdedOnlyByAnotherOfItsRowWithinReach)
{
    const auto& c = GetParam();
    lmv::ItemColumns columns;
    columns.begin (-4, 20, 3);
    for (const auto& [x, row] : c.items)
        columns.count (x, row);
    EXPECT_EQ (columns.isCrowded (c.x, c.row, c.reach), c.crowded);
    EXPECT_EQ (columns.isStacked (c.x, c.row), c.stacked);
}

INSTANTIATE_TEST_SUITE_P (
    Columns, Crowding,
    ::testing::Values (CrowdCase { "AloneInItsColumn", { { 5.2f, 0 } }, 5.2f, 0, 2, false, false },
                       CrowdCase { "SharingItsColumn", { { 5.2f, 0 }, { 5.9f, 0 } }, 5.2f, 0, 0, true, false },
                       CrowdCase { "NeighbourWithinReach", { { 5.0f, 0 }, { 7.0f, 0 } }, 5.0f, 0, 2, true, false },
                       CrowdCase { "NeighbourJustBeyondReach", { { 5.0f, 0 }, { 8.0f, 0 } }, 5.0f, 0, 2, false, false },
                       CrowdCase { "NeighbourInAnotherRow", { { 5.0f, 0 }, { 5.0f, 1 } }, 5.0f, 0, 2, false, false },
                       CrowdCase { "LeftOfTheColumns", { { -9.0f, 0 }, { -8.5f, 0 } }, -9.0f, 0, 2, false, false },
                       CrowdCase { "RightOfTheColumns", { { 16.0f, 0 }, { 16.5f, 0 } }, 16.0f, 0, 2, false, false },
                       CrowdCase { "AChordAtOnePlace", { { 5.2f, 0 }, { 5.2f, 0 }, { 5.2f, 0 } }, 5.2f, 0, 2, false, true },
                       CrowdCase { "AChordAndAnotherPlace", { { 5.2f, 0 }, { 5.2f, 0 }, { 5.6f, 0 } }, 5.2f, 0, 0, true, true },
                       CrowdCase { "BesideAChordInItsColumn", { { 5.2f, 0 }, { 5.2f, 0 }, { 5.6f, 0 } }, 5.6f, 0, 0, true, false },
                       CrowdCase { "AChordInAnotherRow", { { 5.2f, 1 }, { 5.2f, 1 }, { 5.2f, 0 } }, 5.2f, 0, 2, false, false },
                       CrowdCase { "AtTheFirstColumn", { { -4.0f, 2 }, { -3.5f, 2 } }, -4.0f, 2, 0, true, false },
                       CrowdCase { "ARowOutOfRange", { { 5.0f, 3 }, { 5.5f, 3 } }, 5.0f, 3, 2, false, false }),
    [] (const auto& info) { return std::string (info.param.name); });

juce::Image paintOn (lmv::ItemColumns& columns)
{
    juce::Image image (juce::Image::ARGB, 16, 20, true);
    juce::Graphics g (image);
    columns.paint (g);
    return image;
}

TEST (ItemColumns, ACrowdedColumnIsDrawnOnceOverItsExtentInTheStrongestColour)
{
    lmv::ItemColumns columns;
    columns.begin (0, 16, 1);
    columns.add (3.4f, 0, 10.0f, 14.0f, 5.0f, 1, juce::Colours::red);
    columns.add (3.7f, 0, 4.0f, 12.0f, 4.0f, 2, juce::Colours::blue);
    columns.add (3.9f, 0, 6.0f, 18.0f, 7.0f, 2, juce::Colours::green); // as strong: the first keeps it
    const auto image = paintOn (columns);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool inside = x >= 3 && x < 7 && y >= 4 && y < 18;
            EXPECT_EQ (image.getPixelAt (x, y), inside ? juce::Colours::blue : juce::Colour()) << x << ", " << y;
        }
}

TEST (ItemColumns, NeighbouringColumnsThatLookAlikeJoinAndANewPaintStartsEmpty)
{
    lmv::ItemColumns columns;
    columns.begin (0, 16, 2);
    for (float x : { 2.0f, 3.0f, 4.0f })
        columns.add (x, 0, 0.0f, 5.0f, x + 1.0f, 0, juce::Colours::red);
    columns.add (5.0f, 0, 0.0f, 6.0f, 6.0f, 0, juce::Colours::red); // taller: a run of its own
    columns.add (2.0f, 1, 10.0f, 12.0f, 3.0f, 0, juce::Colours::yellow);
    auto image = paintOn (columns);
    EXPECT_EQ (image.getPixelAt (4, 4), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (4, 5), juce::Colour());
    EXPECT_EQ (image.getPixelAt (6, 0), juce::Colour());
    EXPECT_EQ (image.getPixelAt (2, 11), juce::Colours::yellow);

    columns.begin (0, 16, 2);
    image = paintOn (columns);
    EXPECT_EQ (image.getPixelAt (4, 4), juce::Colour());
    EXPECT_EQ (image.getPixelAt (2, 11), juce::Colour());
}

TEST (ItemColumns, ARunCoveredByTheNextOpaqueColumnComesOutAsIfDrawnWhole)
{
    // Neighbouring columns that differ, each reaching past the next: opaque ones covering the run
    // before them, a translucent one that does not, a shorter one that covers only part of its
    // height, one that ends before the run it follows does. Drawn each as a whole rectangle in
    // cell order, they must come out the same, pixel for pixel.
    struct Column
    {
        float x, top, bottom, right;
        juce::Colour colour;
    };
    const std::vector<Column> row { { 1.0f, 4.0f, 12.0f, 9.5f, juce::Colours::red },
                                    { 2.0f, 4.0f, 12.0f, 8.0f, juce::Colours::blue },
                                    { 3.0f, 2.0f, 14.0f, 12.0f, juce::Colours::green },
                                    { 4.0f, 5.0f, 9.0f, 13.0f, juce::Colours::yellow },
                                    { 5.0f, 2.0f, 14.0f, 7.0f, juce::Colour (0x80ff00ff) },
                                    { 6.0f, 2.0f, 14.0f, 15.0f, juce::Colours::orange },
                                    { 8.0f, 1.0f, 15.0f, 11.0f, juce::Colours::white },
                                    { 9.0f, 3.0f, 13.0f, 10.0f, juce::Colours::black } };
    lmv::ItemColumns columns;
    columns.begin (0, 16, 1);
    for (const auto& c : row)
        columns.add (c.x, 0, c.top, c.bottom, c.right, 0, c.colour);
    const auto painted = paintOn (columns);

    juce::Image expected (juce::Image::ARGB, 16, 20, true);
    {
        juce::Graphics g (expected);
        for (const auto& c : row)
        {
            g.setColour (c.colour);
            const auto top = (int) std::floor (c.top);
            g.fillRect ((int) c.x, top, (int) std::ceil (c.right) - (int) c.x, (int) std::ceil (c.bottom) - top);
        }
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ (painted.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
}
} // namespace
