// The panel by mouse: the mode toggles, the interval-quality column and the three action buttons,
// plus snapshots in key mode and in interval mode.
#include "VrnPanelFixture.h"

using ov::test::VrnPanelFixture;

namespace
{
// The order is the button order: entry i names quality (i). The numeric button indexes in the
// tests rely on it (0 is Aug, 3 is min, 4 is Dim), and buttons() lists labels in the same order.
const char* const vrnQualityLabels[] { "Aug", "Maj", "Perfect", "min", "Dim" };
} // namespace

class VrnPanel : public VrnPanelFixture
{
protected:
    GadgetButton& quality (int index) { return body().getIntervalTypeWidget().getButton (index); }

    /** "Aug Maj min Dim" style: the labels of the buttons that are enabled, or lit. */
    juce::String buttons (bool lit)
    {
        // A button counts as lit only when it is on and active, so a disabled button that still
        // has its on flag set is left out. Labels are joined with one space, and no match gives an
        // empty string.
        juce::StringArray found;
        for (int i = 0; i < 5; ++i)
            if (lit ? quality (i).on && quality (i).active : quality (i).active)
                found.add (vrnQualityLabels[i]);
        return found.joinIntoString (" ");
    }

    // Puts the state into interval mode by writing the properties directly. Pressing the By
    // Interval button instead would remove selectedInterval. The nullptr arguments mean that no
    // undo manager records the changes.
    void chooseInterval (const char* interval)
    {
        state.setProperty ("transposingMode", "Interval", nullptr);
        state.setProperty ("selectedInterval", interval, nullptr);
    }
};

TEST_F (VrnPanel, TheQualityButtonsOfferWhatTheHostCanDoAndLightTheIntervalsQuality)
{
    openPanel();
    const struct
    {
        const char* interval;
        const char* enabled;
        const char* lit;
    } cases[] {
        { "Maj3", "Aug Maj min", "Maj" },
        { "-Per5", "Aug Perfect Dim", "Perfect" },
        { "-Maj6", "Aug Maj min", "Maj" },
        { "Per4", "Aug Perfect Dim", "Perfect" },
        { "Per1", "Aug Perfect Dim", "Perfect" },
        { "-Dim5", "Aug Perfect Dim", "Dim" },
        // A diminished seventh from the state file shows as the minor seventh the host performs.
        { "Dim7", "Aug Maj min", "min" },
    };
    // All rows run on one open panel, so each row also checks that the buttons follow a state
    // change without reopening. Fourths, fifths and the unison offer Perfect, while thirds, sixths
    // and sevenths offer Maj and min. A leading minus makes no difference to the buttons.
    for (const auto& c : cases)
    {
        chooseInterval (c.interval);
        EXPECT_EQ (buttons (false), c.enabled) << c.interval;
        EXPECT_EQ (buttons (true), c.lit) << c.interval;
    }
}

TEST_F (VrnPanel, PressingAQualityStoresItInTheIntervalAndAsTheLastPressed)
{
    openPanel();
    const struct
    {
        const char* interval;
        int button;
        const char* expected;
    } cases[] {
        { "Maj3", 3, "Min3" },
        { "-Per5", 0, "-Aug5" },
        { "Per4", 4, "Dim4" },
        { "-Maj6", 3, "-Min6" },
    };
    // A press replaces the quality and keeps the sign and the number: "-Per5" with button 0
    // becomes "-Aug5". The stored name is not the label: the button labelled "min" writes "Min".
    for (const auto& c : cases)
    {
        chooseInterval (c.interval);
        click (quality (c.button));
        EXPECT_EQ (text ("selectedInterval"), c.expected) << c.interval;
        EXPECT_EQ (text ("lastPressedInterval"), c.expected) << c.interval;
        EXPECT_TRUE (quality (c.button).on) << c.interval;
    }
    // "Dim" is not offered on a third: pressing it changes nothing.
    chooseInterval ("Maj3");
    click (quality (4));
    EXPECT_EQ (text ("selectedInterval"), "Maj3");
    // Still the result of the last table row, "-Maj6" with button 3. The press on the disabled
    // button wrote neither property.
    EXPECT_EQ (text ("lastPressedInterval"), "-Min6");
}

TEST_F (VrnPanel, ByIntervalDropsTheIntervalDisablesTheQualitiesAndTheMinorButton)
{
    // Both properties are in the state before the panel is built, so this checks what it reads on
    // opening. transposingMode is not set here, and the qualities stay disabled even though an
    // interval is stored.
    state.setProperty ("selectedInterval", "Maj3", nullptr);
    state.setProperty ("knobKeyType", "Minor", nullptr);
    openPanel();
    EXPECT_TRUE (body().getMinorButton().active);
    EXPECT_TRUE (body().getMinorButton().on);
    EXPECT_EQ (buttons (false), "");

    click (body().getByIntervalButton());
    EXPECT_EQ (text ("transposingMode"), "Interval");
    // The property is removed, not set to an empty string, and with no interval the knob rests at
    // position 0 and no quality is offered.
    EXPECT_FALSE (state.hasProperty ("selectedInterval"));
    EXPECT_EQ (knob().getCurrentPosition(), 0);
    EXPECT_EQ (buttons (false), "");
    EXPECT_FALSE (body().getMinorButton().active);
    // The button is disabled in interval mode, so the press must leave knobKeyType alone. That
    // stored "Minor" is what lights the button again once key mode returns.
    click (body().getMinorButton());
    EXPECT_EQ (text ("knobKeyType"), "Minor");

    click (body().getByIntervalButton());
    EXPECT_EQ (text ("transposingMode"), "Key");
    EXPECT_TRUE (body().getMinorButton().active);
    EXPECT_TRUE (body().getMinorButton().on);
    // The same press that did nothing in interval mode now toggles the key type from Minor to
    // Major.
    click (body().getMinorButton());
    EXPECT_EQ (text ("knobKeyType"), "Major");
}

TEST_F (VrnPanel, TheActionButtonsSendTheirRequests)
{
    openPanel();
    click (body().getSetSignatureButton());
    click (body().getTransposeButton());
    // The second press shows that each press sends its own request. It also gives this counter a
    // different value from the other two, so a button wired to the transpose request by mistake
    // would show.
    click (body().getTransposeButton());
    click (body().getPlayButton());
    EXPECT_EQ (product.insertions, 1);
    EXPECT_EQ (product.transposes, 2);
    EXPECT_EQ (product.plays, 1);
}

TEST_F (VrnPanel, TheLayoutPlacesTheControlsOnTheFixedBody)
{
    openPanel();
    EXPECT_EQ (panel->getWidth(), 250);
    EXPECT_EQ (panel->getHeight(), 336);
    // getBounds() is relative to the direct parent, so these numbers change if a control is moved
    // into another container, even when it looks the same on screen.
    EXPECT_EQ (knob().getBounds(), juce::Rectangle<int> (10, 56, 160, 160));
    EXPECT_EQ (body().getSetSignatureButton().getBounds(), juce::Rectangle<int> (10, 246, 90, 40));
    EXPECT_EQ (body().getTransposeButton().getBounds(), juce::Rectangle<int> (140, 246, 90, 40));
    EXPECT_EQ (body().getByIntervalButton().getBounds(), juce::Rectangle<int> (180, 60, 50, 20));
    EXPECT_EQ (body().getIntervalTypeWidget().getBounds(), juce::Rectangle<int> (180, 100, 50, 75));
    EXPECT_EQ (body().getPlayButton().getBounds(), juce::Rectangle<int> (180, 190, 50, 20));
}

TEST_F (VrnPanel, SnapshotsInKeyModeAndInIntervalMode)
{
    state.setProperty ("sourceKey", "Eb_Major", nullptr);
    state.setProperty ("selectedKey", "G_Major", nullptr);
    openPanel();
    const auto keyMode = ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_varnet_panel_key_mode.png");
    // Only the writing of the image is checked; no pixel is compared, so a change in looks does
    // not fail this test.
    EXPECT_TRUE (keyMode.existsAsFile());
    // The open panel is reused, so the second picture shows it after a live switch from key mode
    // to interval mode.
    chooseInterval ("-Min3");
    const auto intervalMode = ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_varnet_panel_interval_mode.png");
    EXPECT_TRUE (intervalMode.existsAsFile());
}
