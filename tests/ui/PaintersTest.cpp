#include "ui/Painters.h"

#include "Render.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using ov::test::argbAt;
using ov::test::render;

TEST (Painters, ConstrainToAreas)
{
    const std::vector<juce::Rectangle<int>> twoScreens { { 0, 0, 1920, 1040 }, { 1920, 0, 1280, 1024 } };
    const struct { const char* what; juce::Rectangle<int> in, expected; std::vector<juce::Rectangle<int>> areas; } cases[] = {
        { "inside stays", { 100, 100, 300, 200 }, { 100, 100, 300, 200 }, twoScreens },
        { "larger than all screens shrinks to the larger", { -50, -50, 9000, 9000 }, { 0, 0, 1920, 1040 }, twoScreens },
        { "half off the right edge moves left", { 3100, 10, 200, 100 }, { 3000, 10, 200, 100 }, twoScreens },
        { "above the top moves down", { 10, -30, 200, 100 }, { 10, 0, 200, 100 }, twoScreens },
        { "across two screens goes onto the one holding most", { 1800, 100, 300, 100 }, { 1920, 100, 300, 100 }, twoScreens },
        { "below the shorter screen moves up onto it", { 2000, 950, 300, 200 }, { 2000, 824, 300, 200 }, twoScreens },
        { "where no screen is goes onto the nearest", { 2500, 900, 400, 150 }, { 2500, 570, 400, 150 }, { { 0, 0, 1920, 1080 }, { 1920, 0, 1280, 720 } } },
        { "a tie goes to the primary", { 1820, 100, 200, 100 }, { 1720, 100, 200, 100 }, twoScreens },
        { "empty display skipped", { 900, 10, 200, 100 }, { 800, 10, 200, 100 }, { { 0, 0, 1000, 800 }, { 5000, 0, 0, 900 } } },
        { "no usable display leaves it", { 10, 10, 20, 20 }, { 10, 10, 20, 20 }, { { 0, 0, -5, 100 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (gfx::constrainToAreas (c.in, c.areas).toString(), c.expected.toString()) << c.what;
}

TEST (Painters, ConstrainToDisplaysUsesTheScreens)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    const auto area = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    EXPECT_EQ (gfx::constrainToDisplays ({ area.getRight() - 50, 0, 200, 100 }),
               juce::Rectangle<int> (area.getRight() - 200, 0, 200, 100));
}

TEST (Painters, BevelGradient)
{
    const juce::Colour base (0xff4080c0);
    const auto image = render (10, 40, [&] (juce::Graphics& g) { gfx::fillGradient (g, { 0, 0, 10, 40 }, base); });
    ov::test::writeSnapshot (image, "painter-gradient");

    const auto close = [] (juce::Colour a, juce::Colour b) { return ov::test::near (a, b); };
    // Worked by hand from 40 80 c0. The shadow keeps 1/1.4 of each channel: 2d 5b 89. The top
    // light moves 1/1.6 of the way to white (87 af d7) and the rim above it 1/1.4 (76 a4 d1).
    // Pixel centres sit half a pixel into the 2 px bands, a quarter of the way across them:
    // a quarter from the shadow to the base is 31 64 96; three quarters from the light to the rim, 7a a6 d2.
    const struct { int y; juce::uint32 expected; } probes[] = {
        { 39, 0xff316496 }, { 37, 0xff4080c0 }, { 2, 0xff87afd7 }, { 0, 0xff7aa6d2 },
    };
    for (const auto& probe : probes)
        EXPECT_TRUE (close (image.getPixelAt (5, probe.y), juce::Colour (probe.expected)))
            << "y " << probe.y << ": " << image.getPixelAt (5, probe.y).toDisplayString (true);
    EXPECT_GT (image.getPixelAt (5, 10).getBrightness(), image.getPixelAt (5, 30).getBrightness());

    juce::Component component;
    component.setSize (10, 40);
    const auto viaComponent = render (10, 40, [&] (juce::Graphics& g) { gfx::fillGradient (g, component, base); });
    EXPECT_EQ (argbAt (viaComponent, 5, 20), argbAt (image, 5, 20));
}

TEST (Painters, RoundedOutlineWithoutRoundedCornersIsAnInsetRectangle)
{
    const auto image = render (20, 20, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::black);
        gfx::drawRoundedRect (g, { 0, 0, 20, 20 }, 6.0f, 1.0f, false, false, false, false);
    });
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 19, 19 }, { 0, 10 }, { 10, 19 } })
        EXPECT_TRUE (ov::test::near (image.getPixelAt (x, y), juce::Colours::black)) << x << "," << y;
    EXPECT_EQ (argbAt (image, 10, 10), 0xffffffffu);
    EXPECT_EQ (argbAt (image, 1, 1), 0xffffffffu);
}

TEST (Painters, RoundedFillRoundsOnlyTheFlaggedCorners)
{
    const auto image = render (40, 40, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::black);
        gfx::fillRoundedRect (g, { 0, 0, 40, 40 }, 10.0f, true, false, false, true);
    });
    ov::test::writeSnapshot (image, "painter-rounded-fill");
    EXPECT_EQ (argbAt (image, 0, 0), 0xffffffffu);   // top-left rounded
    EXPECT_TRUE (ov::test::near (image.getPixelAt (39, 0), juce::Colours::black));  // top-right square
    EXPECT_TRUE (ov::test::near (image.getPixelAt (0, 39), juce::Colours::black));  // bottom-left square
    EXPECT_EQ (argbAt (image, 39, 39), 0xffffffffu); // bottom-right rounded
}

TEST (Painters, ImageInRoundedRectIsClippedAndShowsTheFillBehindTransparency)
{
    juce::Image picture (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics pg (picture);
        pg.setColour (juce::Colours::red);
        pg.fillRect (0, 0, 40, 20); // the lower half stays transparent
    }
    const auto image = render (40, 40, [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::blue);
        gfx::drawImageInRoundedRect (g, { 0, 0, 40, 40 }, picture, 10.0f, true, true, true, true,
                                     juce::RectanglePlacement::stretchToFit);
        g.fillRect (0, 0, 1, 1); // the colour set before stays set after the restore
    });
    ov::test::writeSnapshot (image, "painter-image-rounded");
    EXPECT_EQ (argbAt (image, 20, 5), 0xffff0000u);  // image
    EXPECT_EQ (argbAt (image, 20, 35), 0xff0000ffu); // fill behind the transparent half
    EXPECT_EQ (argbAt (image, 1, 39), 0xffffffffu);  // clipped corner
    EXPECT_EQ (argbAt (image, 0, 0), 0xff0000ffu);
}

TEST (Painters, ArrowsPointTheirWay)
{
    using Arrow = void (*) (juce::Graphics&, float, float, float, float, juce::Colour);
    // For each arrow: a pixel inside towards the tip, and one beside the tip that an arrow
    // pointing the other way would cover.
    const struct { const char* name; Arrow arrow; juce::Point<int> inside, outside; } cases[] = {
        { "right", gfx::fillArrowRight, { 25, 20 }, { 28, 12 } },
        { "left", gfx::fillArrowLeft, { 14, 20 }, { 11, 12 } },
        { "up", gfx::fillArrowUp, { 20, 14 }, { 12, 11 } },
        { "down", gfx::fillArrowDown, { 20, 25 }, { 12, 28 } },
    };
    for (const auto& c : cases)
    {
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            c.arrow (g, 10.0f, 10.0f, 20.0f, 20.0f, juce::Colours::green);
            g.fillRect (0, 0, 1, 1); // the arrow's colour stays set
        });
        ov::test::writeSnapshot (image, juce::String ("painter-arrow-") + c.name);
        EXPECT_EQ (argbAt (image, c.inside.x, c.inside.y), juce::Colours::green.getARGB()) << c.name;
        EXPECT_EQ (argbAt (image, c.outside.x, c.outside.y), 0xffffffffu) << c.name;
        EXPECT_EQ (argbAt (image, 0, 0), juce::Colours::green.getARGB()) << c.name;
    }
}
