// The quantize setting's text forms, grid steps and rounding.
#include "products/dvk/SnapSettings.h"

#include <gtest/gtest.h>

namespace
{
TEST (DvkQuantize, TextsGiveTheirGridStepAndWriteBackTheirCanonicalForm)
{
    // A whole note is 1024 ticks. A ratio a:b scales the step by b/a and drops the fraction: an
    // eighth at 3:2 is 128 * 2 / 3 = 85. A zero, negative or incomplete ratio is ignored, an equal
    // one is not written back, and an unknown name, including one in the wrong case, becomes a
    // sixteenth.
    const struct
    {
        const char* text;
        int ticks;
        const char* written;
    } cases[] = {
        { "Sixteenth", 64, "Sixteenth" },     { "Whole", 1024, "Whole" },
        { "SixtyFourth", 16, "SixtyFourth" }, { "Eighth@3:2", 85, "Eighth@3:2" },
        { "Quarter@5:4", 204, "Quarter@5:4" }, { "Eighth@0:2", 128, "Eighth" },
        { "Eighth@3:-2", 128, "Eighth" },      { "Eighth@3", 128, "Eighth" },
        { "eighth", 64, "Sixteenth" },         { "", 64, "Sixteenth" },
        { "Half@2:2", 512, "Half" },
    };
    for (const auto& c : cases)
    {
        const auto value = dvk::QuantizeValue::fromString (c.text);
        EXPECT_EQ (value.toTicks(), c.ticks) << c.text;
        EXPECT_EQ (value.toString(), juce::String (c.written)) << c.text;
    }
}

TEST (DvkQuantize, SnapSettingsReadOffAndRoundHalfwayUp)
{
    // "off:" with nothing after it still gets the default value, so switching on again has a grid
    // to use.
    const struct
    {
        const char* text;
        bool enabled;
        const char* written;
    } texts[] = {
        { "", true, "Sixteenth" },
        { "Eighth@3:2", true, "Eighth@3:2" },
        { "off:Sixteenth", false, "off:Sixteenth" },
        { "off:Quarter", false, "off:Quarter" },
        { "off:", false, "off:Sixteenth" },
    };
    for (const auto& t : texts)
    {
        const auto snap = dvk::SnapSettings::fromString (t.text);
        EXPECT_EQ (snap.enabled, t.enabled) << t.text;
        EXPECT_EQ (snap.toString(), juce::String (t.written)) << t.text;
    }

    // With a step of 64, 31 goes down to 0 and 32 up to 64. With the odd step of 85, the change
    // falls between 42 and 43. When off, the input comes back unchanged.
    const struct
    {
        const char* text;
        int in, out;
    } values[] = {
        { "Sixteenth", 31, 0 },    { "Sixteenth", 32, 64 },  { "Sixteenth", 95, 64 },
        { "Sixteenth", 96, 128 },  { "Eighth@3:2", 42, 0 },  { "Eighth@3:2", 43, 85 },
        { "off:Sixteenth", 31, 31 }, { "Quarter", 1000, 1024 },
    };
    for (const auto& v : values)
        EXPECT_EQ (dvk::SnapSettings::fromString (v.text).snap (v.in), v.out) << v.text << " " << v.in;
}
} // namespace
