// The MIDI transfer panel used with the mouse through its windows: the mode switch and what it
// changes, the light, both drawers, the options, and snapshots to look at.
#include "DvkPanelFixture.h"

#include "ui/ComboOption.h"

namespace
{
using ov::test::runUntil;

// Holds the reads and clicks the tests below share. Stored values are read back from the tree and
// visible ones from the panel, so a test can tell a control that only looks changed from one that
// stored its choice.
class DvkPanel : public ov::test::DvkPanelFixture
{
protected:
    // Flat means that every colour stop of the gradient has the same green, so one differing stop
    // is enough to return false.
    bool mainButtonIsFlatGreen() const
    {
        const auto gradient = panel->getMainButtonGradient();
        for (int i = 0; i < gradient.getNumColours(); ++i)
            if (gradient.getColour (i) != juce::Colour (0xff76a172))
                return false;
        return true;
    }

    // Reads the stored text itself rather than parsed settings, so a test sees exactly what was
    // written, including an "off:" prefix.
    juce::String snap() const { return tree[dvk::State::snapSettings].toString(); }

    /** Opens the combo's menu and picks the option with the label. */
    void chooseQuantize (const juce::String& label)
    {
        // The menu is a desktop window of its own, so its options can be searched only once it is
        // showing. A failed wait ends this helper but not the calling test, whose next check then
        // fails as well.
        auto& combo = panel->getOptionsDrawer().getSnapWidget().getCombo();
        click (combo);
        auto& menu = combo.getMenu();
        ASSERT_TRUE (runUntil ([&] { return menu.isOnDesktop() && menu.isShowing(); }));
        // The label must match exactly, and the first match is clicked and ends the search.
        // Getting past the loop therefore means that the menu has no such option.
        for (auto* child : menu.getChildren())
            if (auto* option = dynamic_cast<gui::ComboOption*> (child); option != nullptr && option->label == label)
                return click (*option);
        ADD_FAILURE() << "no option " << label;
    }
};
} // namespace

TEST_F (DvkPanel, TheModeButtonsSwitchTheMainButtonFullScoreAndTheLight)
{
    // Mode and content are stored before the panel opens, so the first group of checks covers what
    // the panel takes from existing state without a click.
    state.setTransferMode (dvk::TransferMode::Import);
    state.setImportChipContent (ov::test::importContent ({ { 60, 0, 256 } }));
    openPanel();
    EXPECT_EQ (panel->getExportButton().text, "Export");
    EXPECT_EQ (panel->getImportButton().text, "Import");
    EXPECT_TRUE (panel->getImportButton().on);
    EXPECT_FALSE (panel->getExportButton().on);
    EXPECT_FALSE (panel->getFullScoreButton().isEnabled()) << "Full Score fetches: Export mode only";
    EXPECT_EQ (panel->getLed().getState(), 1) << "the stored import chip lights it";
    EXPECT_TRUE (mainButtonIsFlatGreen()) << "flat green in Import mode";
    EXPECT_TRUE (panel->getChipContainer().getImportChip().isVisible());
    EXPECT_EQ (panel->getChipContainer().getImportChip().getBounds(), juce::Rectangle<int> (14, 14, 92, 32)) << "a stored chip is placed too";
    EXPECT_TRUE (panel->getChipContainer().hasPreview());

    // The import content stays stored here. Its chip must still disappear and the light go out,
    // because both follow the content of the current mode.
    click (panel->getExportButton());
    EXPECT_EQ (state.getTransferMode(), dvk::TransferMode::Export);
    EXPECT_TRUE (panel->getExportButton().on);
    EXPECT_FALSE (panel->getImportButton().on);
    EXPECT_TRUE (panel->getFullScoreButton().isEnabled());
    EXPECT_EQ (panel->getLed().getState(), 0) << "no export chip is stored";
    EXPECT_FALSE (mainButtonIsFlatGreen());
    EXPECT_EQ (panel->getMainButtonGradient().getColour (0), panel->getGradient().getColour (0)) << "the frame's gradient";
    EXPECT_FALSE (panel->getChipContainer().getExportChip().isVisible());
    EXPECT_FALSE (panel->getChipContainer().getImportChip().isVisible());

    // The light is checked after leaving Export mode and coming back, so this covers what a mode
    // switch reads from the state.
    state.setExportChipContent (ov::test::onePayload());
    click (panel->getImportButton());
    click (panel->getExportButton());
    EXPECT_EQ (panel->getLed().getState(), 1);
    EXPECT_TRUE (panel->getChipContainer().getExportChip().isVisible());
}

TEST_F (DvkPanel, OptionsOpensAndClosesItsDrawerAndPlusSwapsDrawers)
{
    openPanel();
    auto& options = panel->getOptionsDrawer();
    auto& clips = panel->getClipLibraryDrawer();

    click (panel->getOptionsButton());
    ASSERT_TRUE (waitForDrawer (options));
    click (panel->getOptionsButton());
    // Closing takes time, so the test waits until no drawer is open before it clicks the button
    // again.
    ASSERT_TRUE (runUntil ([&] { return ! panel->isDrawerOpen(); }));

    click (panel->getOptionsButton());
    ASSERT_TRUE (waitForDrawer (options));
    // One click has to do both steps: close the open options, then open the library.
    click (panel->getClipLibraryButton());
    ASSERT_TRUE (waitForDrawer (clips)) << "the options close first, then the library opens";
    // The panel's screen position plus the body's x gives the body's left edge on screen. The
    // library's view port must start left of that edge, and the options' view port, checked below,
    // right of it.
    EXPECT_LT (panel->getDrawerViewPort()->getScreenX(), panel->getScreenX() + panel->getBodyBounds().getX()) << "on the left";

    click (panel->getOptionsButton());
    ASSERT_TRUE (waitForDrawer (options));
    EXPECT_GT (panel->getDrawerViewPort()->getScreenX(), panel->getScreenX() + panel->getBodyBounds().getX()) << "on the right";
}

TEST_F (DvkPanel, TheQuantizeComboStoresStraightValuesAndOff)
{
    state.setSnapSettings (dvk::SnapSettings::fromString ("Eighth"));
    openPanel();
    click (panel->getOptionsButton());
    ASSERT_TRUE (waitForDrawer (panel->getOptionsDrawer()));
    auto& combo = panel->getOptionsDrawer().getSnapWidget().getCombo();
    // The ids of the straight values are their lengths in ticks: a whole note is 1024, so an
    // eighth is 128.
    EXPECT_EQ (combo.getSelectedId(), "128");
    juce::StringArray labels;
    for (const auto& option : combo.getOptions())
        labels.add (option->label);
    // Joining the labels in menu order makes a wrong order fail as well as a missing or extra
    // option.
    EXPECT_EQ (labels.joinIntoString (" "), "Off 1 1/2 1/4 1/8 1/16 1/32") << "no 1/64";

    // Switching off keeps the value behind the prefix, so "Eighth" becomes "off:Eighth". Picking a
    // value then switches snapping on again and drops the prefix.
    chooseQuantize ("Off");
    ASSERT_TRUE (runUntil ([&] { return snap() == "off:Eighth"; })) << snap();
    chooseQuantize ("1/8");
    ASSERT_TRUE (runUntil ([&] { return snap() == "Eighth"; })) << snap();
    chooseQuantize ("1/32");
    ASSERT_TRUE (runUntil ([&] { return snap() == "ThirtySecond"; })) << snap();

    // This is the other direction, from state to combo. "off" is selected although a half note is
    // still stored behind it, and there is no wait, so the combo must follow at once.
    state.setSnapSettings (dvk::SnapSettings::fromString ("off:Half"));
    EXPECT_EQ (combo.getSelectedId(), "off") << "the combo follows the tree";
}

TEST_F (DvkPanel, GridsTheComboCannotShowBecomeTheirPlainValueWhenThePanelIsBuilt)
{
    // Tuplets lose their ratio, and an "off:" prefix survives. A 1/64 grid, which the combo does
    // not offer, becomes 1/16, and a value it does offer stays as it is.
    const struct
    {
        const char* stored;
        const char* after;
    } cases[] = {
        { "Eighth@3:2", "Eighth" },
        { "off:Quarter@5:4", "off:Quarter" },
        { "SixtyFourth", "Sixteenth" },
        { "Half", "Half" },
    };
    for (const auto& c : cases)
    {
        // The text goes straight into the tree, and the result is read right after opening, so the
        // replacement has to happen while the panel is built.
        tree.setProperty (dvk::State::snapSettings, c.stored, nullptr);
        openPanel();
        EXPECT_EQ (snap(), juce::String (c.after)) << c.stored;
        // The old panel must go before the next text is stored. Otherwise it would still be there
        // to react, and the case would no longer test building a panel.
        panel.reset();
    }
}

TEST_F (DvkPanel, TheAutomationButtonTogglesTheStoredChoice)
{
    openPanel();
    click (panel->getOptionsButton());
    ASSERT_TRUE (waitForDrawer (panel->getOptionsDrawer()));
    auto& button = panel->getOptionsDrawer().getAutomationButton();
    EXPECT_TRUE (button.on) << "on when the state does not say";
    click (button);
    EXPECT_FALSE (state.getIncludeAutomation());
    EXPECT_FALSE (button.on);
    click (button);
    EXPECT_TRUE (state.getIncludeAutomation());
    EXPECT_TRUE (button.on);
}

TEST_F (DvkPanel, SnapshotsOfBothModesAndBothDrawers)
{
    state.setExportChipContent (ov::test::onePayload());
    openPanel();
    auto& chips = panel->getChipContainer();
    // Showing content starts an animation. The picture is taken only after it ends, so that the
    // chip is at rest in its final place.
    panel->showExportContent (ov::test::onePayload (64, 512));
    ASSERT_TRUE (runUntil ([&] { return ! chips.isAnimating(); }));
    auto image = panel->createComponentSnapshot (panel->getLocalBounds());
    ov::test::writeSnapshot (image, "widgets_dvk-export");
    // The image covers the panel from its own origin, so the chip's centre is converted to panel
    // coordinates before a pixel is looked up.
    const auto chipCentre = panel->getLocalPoint (&chips.getExportChip(), chips.getExportChip().getLocalBounds().getCentre());
    EXPECT_TRUE (chips.hasPreview());
    EXPECT_EQ (image.getPixelAt (chipCentre.x - 30, chipCentre.y + 12), juce::Colours::white) << "the chip's face";

    const auto imported = ov::test::importContent ({ { 60, 0, 256 }, { 64, 256, 256 }, { 67, 512, 512 } });
    state.setImportChipContent (imported);
    panel->showImportContent (imported);
    ASSERT_TRUE (runUntil ([&] { return ! chips.isAnimating(); }));
    ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_dvk-import");
    EXPECT_TRUE (chips.getImportChip().isVisible());

    click (panel->getOptionsButton());
    ASSERT_TRUE (waitForDrawer (panel->getOptionsDrawer()));
    ov::test::writeSnapshot (panel->getOptionsDrawer().createComponentSnapshot (panel->getOptionsDrawer().getLocalBounds()), "widgets_dvk-options");
    click (panel->getClipLibraryButton());
    ASSERT_TRUE (waitForDrawer (panel->getClipLibraryDrawer()));
    panel->getClipLibraryDrawer().getLibrary().getSlot (2).store();
    ov::test::writeSnapshot (panel->getClipLibraryDrawer().createComponentSnapshot (panel->getClipLibraryDrawer().getLocalBounds()),
                             "widgets_dvk-cliplibrary");
}
