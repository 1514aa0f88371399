/*
 * Drives the button, knob, LED and main button directly: a test builds the component, gives it a
 * size, passes hand-made mouse events to its handlers and then reads its fields, its callback
 * counters, the bound ValueTree or the pixels of a snapshot. Most tests walk a table whose rows
 * hold both the settings and the expected results. Button tables build a new button for each row,
 * while the knob and LED tables reuse one component, so there a row must set everything it depends
 * on. One button test sends its clicks through a real window and is skipped without a display; the
 * LED test has to run the message loop to see the blinking.
 */
#include "ui/Fonts.h"
#include "ui/GadgetButton.h"
#include "ui/GadgetKnob.h"
#include "ui/GadgetLed.h"
#include "ui/GadgetMainButton.h"

#include "Mouse.h"
#include "PeerMouse.h"
#include "tests/ui/Render.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using ov::test::mouseAt;

namespace
{
const juce::Identifier solo ("solo"), level ("level");

/** Where a label's ink lies: the pixels of a snapshot that differ from the same button without text. */
struct LabelInk
{
    // Smallest rectangle around the ink; it stays empty when no pixel differs enough.
    juce::Rectangle<int> bounds;
    juce::Colour strongest; ///< the ink pixel that differs most from the face
};

// Walks the size of the face image, so both images must be equally large and painted in the same
// state. Only brightness is compared: a change of hue at equal brightness does not count as ink.
LabelInk labelInk (const juce::Image& withText, const juce::Image& face)
{
    LabelInk ink;
    float strongest = 0.0f;
    for (int y = 0; y < face.getHeight(); ++y)
        for (int x = 0; x < face.getWidth(); ++x)
        {
            const auto p = withText.getPixelAt (x, y), f = face.getPixelAt (x, y);
            const auto difference = std::abs (p.getBrightness() - f.getBrightness());
            // Brightness runs from 0 to 1, so a difference of 0.04 is dropped as noise and one of
            // 0.06 counts.
            if (difference < 0.05f)
                continue;
            // The first ink pixel starts the bounds as a 1 x 1 rectangle and later ones stretch
            // it. Ink at (3, 4) and (7, 9) alone gives x 3, y 4, width 5, height 6.
            ink.bounds = ink.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.bounds.getUnion ({ x, y, 1, 1 });
            // Being strict, the comparison keeps the first pixel found, in row order, when several
            // differ equally.
            if (difference > strongest)
            {
                strongest = difference;
                ink.strongest = p;
            }
        }
    return ink;
}

// Presses the button in its middle and releases it at a point; returns the light after the press
// and after the release.
std::pair<bool, bool> pressAndRelease (GadgetButton& b, juce::Point<float> releaseAt)
{
    b.mouseDown (mouseAt (b, { 30, 10 }));
    // Copied before the release, because mouseUp puts out the light of a button that does not
    // latch.
    const auto afterPress = b.on;
    b.mouseUp (mouseAt (b, releaseAt, { 30, 10 }));
    return { afterPress, b.on };
}
} // namespace

TEST (GadgetButton, PressAndReleaseBehaviours)
{
    // With the button 60 wide, x = 300 is far beyond its right edge. Releasing there still puts
    // the light out, but a button that fires on release must not click.
    const juce::Point<float> inside { 30, 10 }, outside { 300, 10 };
    const struct
    {
        const char* what;
        bool firesOnPress;
        int latching;
        bool active;
        juce::Point<float> releaseAt;
        // Light and clicks are recorded after each half of the click, so a row tells a button that
        // fires too early from one that fires too late, which a final count alone could not.
        bool litAfterPress, litAfterRelease;
        int clicksAfterPress, clicksAfterRelease;
    } cases[] = {
        { "fires on press", true, 0, true, inside, true, false, 1, 1 },
        { "fires on release, released inside", false, 0, true, inside, true, false, 0, 1 },
        { "fires on release, released outside", false, 0, true, outside, true, false, 0, 0 },
        { "latching stays lit", true, 1, true, inside, true, true, 1, 1 },
        { "inactive ignores the mouse", true, 0, false, inside, false, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GadgetButton button;
        button.setSize (60, 20);
        button.firesOnPress = c.firesOnPress;
        button.latching = c.latching;
        button.active = c.active;
        int clicks = 0;
        button.onClick = [&] { ++clicks; };

        button.mouseDown (mouseAt (button, inside));
        EXPECT_EQ (button.on, c.litAfterPress);
        EXPECT_EQ (clicks, c.clicksAfterPress);
        // The release event is given the press position as well as its own, as in a real gesture
        // that began inside.
        button.mouseUp (mouseAt (button, c.releaseAt, inside));
        EXPECT_EQ (button.on, c.litAfterRelease);
        EXPECT_EQ (clicks, c.clicksAfterRelease);
    }
}

TEST (GadgetButton, LatchingButtonIsClearedByItsOwner)
{
    GadgetButton button;
    button.setSize (60, 20);
    button.latching = 1;
    EXPECT_EQ (pressAndRelease (button, { 30, 10 }), std::make_pair (true, true));
    // A latching button does not go dark on release, so the owner has to clear it through setOn.
    button.setOn (false);
    EXPECT_FALSE (button.on);
}

TEST (GadgetButton, OnMouseDownReplacesThePressHandling)
{
    GadgetButton button;
    button.setSize (60, 20);
    int downs = 0, clicks = 0;
    // With this handler set, a press runs it alone: the light stays off and onClick is not called.
    // No release is sent here, so the test fixes nothing about mouseUp.
    button.onMouseDown = [&] { ++downs; };
    button.onClick = [&] { ++clicks; };
    button.mouseDown (mouseAt (button, { 30, 10 }));
    EXPECT_EQ (downs, 1);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (button.on);
}

TEST (GadgetButton, BoundButtonTogglesAndFollowsItsProperty)
{
    juce::ValueTree tree ("STATE");
    GadgetButton button;
    button.setSize (60, 20);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    // Both functions are left empty, so the button reads and writes the property as a plain bool.
    // Binding also makes the button latching, and the missing property reads as off.
    button.bindTo (tree, solo, {}, {});
    EXPECT_EQ (button.latching, 1);
    EXPECT_FALSE (button.on);

    EXPECT_EQ (pressAndRelease (button, { 30, 10 }), std::make_pair (true, true)) << "missing property toggles to true";
    EXPECT_TRUE ((bool) tree[solo]);
    // The second press starts from true and writes false, which shows that a press inverts the
    // stored value and does not just set it.
    pressAndRelease (button, { 30, 10 });
    EXPECT_FALSE ((bool) tree[solo]);
    EXPECT_EQ (clicks, 0) << "a bound button does not click";

    // No mouse event is involved: the button has to hear of this through the tree.
    tree.setProperty (solo, true, nullptr);
    EXPECT_TRUE (button.on) << "follows changes made elsewhere";
}

TEST (GadgetButton, BoundButtonUsesItsSetterAndGetter)
{
    juce::ValueTree tree ("STATE");
    // Set before binding, so the button must fetch its first state through the getter to be lit at
    // once.
    tree.setProperty (solo, "yes", nullptr);
    std::vector<bool> written;
    GadgetButton button;
    button.setSize (60, 20);
    button.bindTo (
        tree, solo,
        [&] (juce::ValueTree t, juce::Identifier p, bool v)
        {
            written.push_back (v);
            t.setProperty (p, v ? "yes" : "no", nullptr);
        },
        [] (juce::ValueTree t, juce::Identifier p) { return t[p].toString() == "yes"; });
    EXPECT_TRUE (button.on);
    button.mouseDown (mouseAt (button, { 30, 10 }));
    // A lit button asks for the opposite, so one press calls the setter exactly once, with false.
    // The setter stores "no", the getter then answers false and the light goes out.
    EXPECT_EQ (written, std::vector<bool> { false });
    EXPECT_FALSE (button.on);
}

// The owner may delete the button from its handler (the hub closing behind a question the click
// asked); the button must not touch itself afterwards. AddressSanitizer shows the fault.
TEST (GadgetButton, HandlerMayDeleteTheButton)
{
    // The rows delete the button from three places: onClick during the press, onClick during the
    // release, and a property listener while the button is writing its bound value.
    const struct { const char* what; bool firesOnPress, bound; } cases[] = {
        { "fires on press", true, false },
        { "fires on release", false, false },
        { "bound, a listener of the property", true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto button = std::make_unique<GadgetButton>();
        button->setSize (60, 20);
        button->firesOnPress = c.firesOnPress;
        // The handler is stored in the button it deletes, so the reset destroys the button and the
        // handler while both are still running.
        button->onClick = [&] { button.reset(); };
        juce::ValueTree tree ("STATE");
        // Stands for an owner that reacts to the property and not to a click, since a bound button
        // does not call onClick.
        struct DeleteOnChange : juce::ValueTree::Listener
        {
            std::function<void()> act;
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { act(); }
        } listener;
        listener.act = [&] { button.reset(); };
        if (c.bound)
        {
            button->bindTo (tree, solo, {}, {});
            tree.addListener (&listener);
        }

        // The calls go through a plain pointer because the unique_ptr becomes null in the middle
        // of them.
        auto* raw = button.get();
        raw->mouseDown (mouseAt (*raw, { 30, 10 }));
        // Only the row that fires on release still has its button here. In the others raw already
        // dangles and must not be used.
        if (button != nullptr)
            raw->mouseUp (mouseAt (*raw, { 30, 10 }));
        EXPECT_EQ (button, nullptr);
        // The listener is declared after the tree and so is destroyed first; it has to be taken
        // off before that. In the unbound rows it was never added and the call does nothing.
        tree.removeListener (&listener);
    }
}

TEST (GadgetButton, PaintedColoursFollowTheState)
{
    // Being inactive wins over being on: both inactive rows expect the same grey face.
    const struct { const char* what; bool active, on; juce::uint32 face; } cases[] = {
        { "idle", true, false, GadgetButton::defaultColour },
        { "on", true, true, GadgetButton::defaultOnColour },
        { "inactive", false, false, 0xff333333 },
        { "inactive but on", false, true, 0xff333333 },
    };
    for (const auto& c : cases)
    {
        GadgetButton button;
        // Without a label, the pixel in the middle shows the face and not a glyph.
        button.text = "";
        button.setSize (60, 24);
        button.active = c.active;
        button.on = c.on;
        const auto image = button.createComponentSnapshot (button.getLocalBounds());
        ov::test::writeSnapshot (image, juce::String ("gadget-button-") + juce::String (c.what).replaceCharacter (' ', '-'));
        EXPECT_EQ (image.getPixelAt (30, 12).getARGB(), c.face) << c.what;
        if (! c.on) // a lit button's glow spreads over its outline
        {
            EXPECT_EQ (image.getPixelAt (0, 12).getARGB(), 0xff111111u) << c.what;
        }
    }
}

TEST (GadgetButton, ADisabledByItsOwnClickPaintsAsReleasedOnceActiveAgain)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "the click goes through a window";
    for (const bool firesOnPress : { true, false })
    {
        SCOPED_TRACE (firesOnPress ? "fires on press" : "fires on release");
        // Declared before the button, so the button is destroyed first and detaches itself from a
        // parent that still exists.
        juce::Component window;
        GadgetButton button;
        button.text = "";
        button.firesOnPress = firesOnPress;
        window.addAndMakeVisible (button);
        button.setBounds (10, 10, 60, 24);
        window.setSize (80, 44);
        // Gives the window the native peer that the clicks are sent through.
        window.addToDesktop (0);
        window.setVisible (true);
        int clicks = 0;
        // In the row that fires on press, this makes the button inactive before its own release
        // arrives. That release must still clear the light.
        button.onClick = [&] { ++clicks; button.active = false; }; // as "Send" does while its request runs

        ov::test::clickThroughPeer (button);
        ASSERT_EQ (clicks, 1);
        ov::test::clickThroughPeer (button);
        EXPECT_EQ (clicks, 1) << "an inactive button does not fire";
        // No mouse event follows, so the light must already have gone out during the first click;
        // nothing later would correct it.
        button.active = true;
        const auto image = button.createComponentSnapshot (button.getLocalBounds());
        EXPECT_FALSE (button.on);
        EXPECT_EQ (image.getPixelAt (30, 12).getARGB(), GadgetButton::defaultColour) << "painted released";
    }
}

TEST (GadgetButton, LabelSnapshot)
{
    const juce::String longText ("Transpose every staff");
    const struct { const char* what; juce::String text; bool active, on; juce::uint32 ink; } cases[] = {
        { "idle", "Solo", true, false, GadgetButton::defaultTextColour },
        // The on colour f9 d0 23 under black at alpha dd: 0x22 of 0xff of it shows through.
        { "on", "Solo", true, true, 0xff211c05 },
        { "inactive", "Solo", false, false, 0xff666666 },
        { "too long", longText, true, false, GadgetButton::defaultTextColour },
    };
    const auto font = gfx::getFont (15);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GadgetButton button;
        button.setSize (80, 24);
        button.active = c.active;
        button.on = c.on;
        button.text = "";
        // Taken after active and on are set, so that the text is the only difference between the
        // two snapshots.
        const auto face = button.createComponentSnapshot (button.getLocalBounds());
        button.text = c.text;
        const auto image = button.createComponentSnapshot (button.getLocalBounds());
        // Enlarged four times for the written picture only; the measurements below use the
        // unscaled image.
        ov::test::writeSnapshot (image.rescaled (320, 96, juce::Graphics::lowResamplingQuality),
                                 juce::String ("gadget-button-label-") + juce::String (c.what).replaceCharacter (' ', '-'));
        const auto ink = labelInk (image, face);

        // The same text alone, centred on the whole button: the label lies one pixel above it.
        const auto reference = ov::test::render (80, 24, [&] (juce::Graphics& g)
        {
            g.setFont (font);
            g.setColour (juce::Colours::black);
            g.drawText (c.text, 0, 0, 80, 24, juce::Justification::centred, true);
        });
        // An empty render of the same size serves as the face, so the reference is measured by the
        // same rule as the button.
        const auto referenceInk = labelInk (reference, ov::test::render (80, 24, [] (juce::Graphics&) {}));
        EXPECT_EQ (ink.bounds.getY(), referenceInk.bounds.getY() - 1);
        EXPECT_NEAR (ink.bounds.getCentreX(), referenceInk.bounds.getCentreX(), 1);
        EXPECT_NEAR (ink.bounds.getHeight(), referenceInk.bounds.getHeight(), 1);

        // Glyph edges are blended with the face, so even the strongest pixel may fall short of the
        // full text colour; hence the tolerance.
        EXPECT_TRUE (ov::test::near (ink.strongest, juce::Colour (c.ink), 24))
            << juce::String::toHexString ((int) ink.strongest.getARGB()) << " against " << juce::String::toHexString ((int) c.ink);

        if (c.text == longText)
        {
            // Together with the next check this leaves at least one pixel free at either side of
            // the 80 pixel width.
            EXPECT_GE (ink.bounds.getX(), 1);
            EXPECT_LE (ink.bounds.getRight(), 79) << "cut short with an ellipsis inside the label area";
            EXPECT_LT (ink.bounds.getWidth(), font.getStringWidth (longText));
        }
        else
        {
            // The font's width counts the spacing around the glyphs as well as their ink, so the
            // two may differ slightly.
            EXPECT_NEAR (ink.bounds.getWidth(), font.getStringWidth (c.text), 2) << "drawn in the table's font 15";
        }
    }
}

TEST (GadgetKnob, ValueAngleMapping)
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    GadgetKnob knob;
    // The scale spans 1.5 pi, from -0.75 pi to 0.75 pi, with the middle of the range straight up.
    // In 20 to 100, the value 40 lies a quarter of the way: -0.75 pi + 0.25 * 1.5 pi = -0.375 pi.
    const struct { float min, max, value, angle; } cases[] = {
        { 0, 1, 0.0f, -0.75f * pi }, { 0, 1, 0.5f, 0.0f }, { 0, 1, 1.0f, 0.75f * pi },
        { -12, 12, 0.0f, 0.0f }, { 20, 100, 40.0f, -0.375f * pi },
    };
    for (const auto& c : cases)
    {
        knob.minimum = c.min;
        knob.maximum = c.max;
        EXPECT_NEAR (knob.valueToAngle (c.value), c.angle, 1e-5) << c.value;
        EXPECT_NEAR (knob.angleToValue (c.angle), c.value, 1e-4) << c.angle;
    }
    // An empty range has no proportion to compute, as it would divide zero by zero; the knob must
    // answer with the angle of the minimum.
    knob.minimum = knob.maximum = 3.0f;
    EXPECT_FLOAT_EQ (knob.valueToAngle (3.0f), -0.75f * pi);
}

TEST (GadgetKnob, DraggingWritesTheBoundProperty)
{
    juce::ValueTree tree ("STATE");
    GadgetKnob knob;
    knob.setSize (60, 60);
    knob.bindTo (tree, level);
    EXPECT_FLOAT_EQ (knob.value, 1.0f) << "keeps its value until the property exists";

    // The centre is (30, 30) and the range 0 to 1. Pointing right is 0.5 pi, so (0.5 + 0.75) / 1.5
    // = 5/6; left is -0.5 pi, which gives 1/6. Points in the gap below the scale are held at the
    // nearer end, so one pixel of sideways movement there jumps from 1 to 0.
    const struct { juce::Point<float> at; float expected; } drags[] = {
        { { 30, 0 }, 0.5f },   // straight up
        { { 60, 30 }, 5.0f / 6.0f },  // right: a quarter turn clockwise
        { { 30, 60 }, 1.0f },  // straight below: the maximum
        { { 29, 60 }, 0.0f },  // just left of below: the dead gap's other end
        { { 0, 30 }, 1.0f / 6.0f },   // left
    };
    for (const auto& d : drags)
    {
        // The press point is the same in each row, yet the results differ: the value comes from
        // where the pointer is, not from how far it has moved.
        knob.mouseDrag (mouseAt (knob, d.at, { 30, 0 }));
        EXPECT_NEAR ((double) tree[level], d.expected, 1e-3) << d.at.toString();
        EXPECT_NEAR (knob.value, d.expected, 1e-3) << "moves through the property";
    }
    // Five pixels right of the centre would mean 5/6 by angle alone. The property must keep the
    // 1/6 left by the last row.
    knob.mouseDrag (mouseAt (knob, { 35, 30 }));
    EXPECT_NEAR ((double) tree[level], 1.0 / 6.0, 1e-3) << "near the centre: ignored";

    GadgetKnob unbound;
    unbound.setSize (60, 60);
    unbound.value = 0.25f;
    // Straight below would give the maximum on a bound knob; with no property to write to, the
    // value must not move.
    unbound.mouseDrag (mouseAt (unbound, { 30, 60 }));
    EXPECT_FLOAT_EQ (unbound.value, 0.25f);
}

TEST (GadgetKnob, PointerAtTheValue)
{
    GadgetKnob knob;
    knob.setSize (40, 40);
    // Half of the range is angle 0, so the pointer crosses x = 20, the middle of the 40 pixel
    // width.
    knob.value = 0.5f;
    const auto image = knob.createComponentSnapshot (knob.getLocalBounds());
    ov::test::writeSnapshot (image, "gadget-knob");
    EXPECT_TRUE (ov::test::near (image.getPixelAt (20, 1), juce::Colour (0xff808080), 40)) << "pointer straight up";
    EXPECT_EQ (knob.getKnobPath().getBounds(), juce::Rectangle<float> (0, 0, 40, 40));
}

TEST (GadgetLed, StateColoursAndBlinking)
{
    GadgetLed led;
    // States 0 to 3 have a colour of their own; a number on either side of them gives full
    // transparency.
    const struct { int state; juce::uint32 colour; } cases[] = {
        { 0, 0xff555555 }, { 1, 0xff00dd37 }, { 2, 0xffffff00 }, { 3, 0xffff0000 }, { 4, 0x00000000 }, { -1, 0x00000000 },
    };
    for (const auto& c : cases)
    {
        led.setState (c.state);
        EXPECT_EQ (led.getCurrentColour().getARGB(), c.colour) << c.state;
    }

    led.setState (3);
    led.setBlinking (true);
    // Red at saturation 0.3 is ff b2 b2; kept at 1/1.8 of each channel, 8d 62 62.
    const juce::Colour dimmed (0xff8d6262);
    // The phase changes only while the message loop runs. If it never turns dark the test stops
    // here, as the colour check would mean nothing.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! led.isInLitPhase(); }));
    EXPECT_EQ (led.getCurrentColour(), dimmed);
    ASSERT_TRUE (ov::test::runUntil ([&] { return led.isInLitPhase(); }));
    EXPECT_EQ (led.getCurrentColour().getARGB(), 0xffff0000u);

    led.setBlinking (false);
    // Blinking may stop in either phase, so the test asks only that the phase no longer changes.
    const auto phase = led.isInLitPhase();
    ov::test::pumpFor (700);
    EXPECT_EQ (led.isInLitPhase(), phase) << "stopped";
}

TEST (GadgetMainButton, HitAreaIsTheDisc)
{
    GadgetMainButton button;
    button.setSize (146, 148);
    // The points describe a disc with centre (60, 60) and radius 60, edge included, smaller than
    // the component. For (102, 102) the squared distance is 2 * 42 * 42 = 3528, within 3600; for
    // (103, 103) it is 3698, outside.
    const struct { int x, y; bool hit; } cases[] = {
        { 60, 60, true }, { 5, 5, false }, { 0, 60, true }, { 120, 60, true }, { 121, 60, false }, { 103, 103, false }, { 102, 102, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST (GadgetMainButton, PressCallsFirstThenSinks)
{
    GadgetMainButton button;
    button.setSize (146, 148);
    int stateSeenByPress = -1;
    // Records the state during the callback, which must run before the button changes from hovered
    // to pressed.
    button.onPress = [&] { stateSeenByPress = button.getMouseState(); };
    button.mouseEnter (mouseAt (button, { 60, 60 }));
    EXPECT_EQ (button.getMouseState(), GadgetMainButton::hovered);
    button.mouseDown (mouseAt (button, { 60, 60 }));
    EXPECT_EQ (stateSeenByPress, GadgetMainButton::hovered);
    EXPECT_EQ (button.getMouseState(), GadgetMainButton::pressed);
    button.mouseUp (mouseAt (button, { 60, 60 }));
    // The pointer has not left the button, yet a release leads to idle and not back to hovered.
    EXPECT_EQ (button.getMouseState(), GadgetMainButton::idle);
    ov::test::writeSnapshot (button.createComponentSnapshot (button.getLocalBounds()), "gadget-main-button");
}
