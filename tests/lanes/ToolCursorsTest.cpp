// The cursor kinds of the editor's tools: drawn pictures with their hot spots, and the system's.
#include "products/lmv/editor/roll/ToolCursors.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Walks the size of the first image only, so both should be equally large; extra rows or columns
// in the second would go unnoticed.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Counts a pixel with any alpha above zero, so faint smoothed edges are included.
int visiblePixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return count;
}

TEST (ToolCursors, DrawnKindsAreDistinctPicturesWithTheirHotSpots)
{
    // Kinds 0, 8 and 14 are absent because they have no drawn picture. The map iterates by
    // ascending kind, which also fixes the order on the sheet.
    const std::map<int, juce::Point<int>> hotSpots { { 1, { 15, 15 } }, { 2, { 15, 15 } }, { 3, { 15, 15 } },
                                                     { 4, { 4, 28 } },  { 5, { 5, 25 } },   { 6, { 14, 25 } },
                                                     { 7, { 15, 15 } }, { 9, { 4, 28 } },   { 10, { 4, 28 } },
                                                     { 11, { 4, 28 } }, { 12, { 15, 15 } }, { 13, { 15, 12 } } };
    std::vector<juce::Image> pictures;
    juce::Image sheet (juce::Image::ARGB, 30 * (int) hotSpots.size(), 30, true);
    juce::Graphics g (sheet);
    for (const auto& [kind, hotSpot] : hotSpots)
    {
        SCOPED_TRACE (kind);
        const auto drawn = lmv::toolCursorImage (kind);
        // Stops the whole test on failure, as the lines below dereference the picture.
        ASSERT_TRUE (drawn.has_value());
        EXPECT_EQ (drawn->image.getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
        EXPECT_EQ (drawn->hotSpot, hotSpot);
        EXPECT_GT (visiblePixels (drawn->image), 20);
        // Compares with the earlier pictures only; over the full loop that covers each pair once.
        for (const auto& other : pictures)
            EXPECT_FALSE (samePixels (drawn->image, other));
        // The number of pictures stored so far is the column, so this must come before push_back:
        // the third picture lands at x = 60.
        g.drawImageAt (drawn->image, 30 * (int) pictures.size(), 0);
        pictures.push_back (drawn->image);
    }
    ov::test::writeSnapshot (sheet.rescaled (sheet.getWidth() * 4, sheet.getHeight() * 4, juce::Graphics::lowResamplingQuality),
                             "tool_cursors.png");
}

TEST (ToolCursors, SystemKindsAndUnknownKinds)
{
    // Kind 8 is only checked for lacking a picture, while 0, 14 and -1 must also yield the normal
    // cursor below.
    for (int kind : { 0, 8, 14, -1 })
        EXPECT_FALSE (lmv::toolCursorImage (kind).has_value()) << kind;
    EXPECT_EQ (lmv::makeToolCursor (lmv::pointingHandCursor), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    for (int kind : { 0, 14, -1 })
        EXPECT_EQ (lmv::makeToolCursor (kind), juce::MouseCursor (juce::MouseCursor::NormalCursor)) << kind;
    // Made once and kept: the same cursor every time.
    EXPECT_EQ (lmv::makeToolCursor (lmv::scissorsCursor), lmv::makeToolCursor (lmv::scissorsCursor));
    // Without this, handing out one cursor for both kinds would still pass the check above.
    EXPECT_NE (lmv::makeToolCursor (lmv::scissorsCursor), lmv::makeToolCursor (lmv::eraserCursor));
}
} // namespace
