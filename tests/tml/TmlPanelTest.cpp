// The flute panel on the desktop, driven by mouse and keys through its windows: flute type,
// drawers, hole editor, key editor, transpose options and the preset manager with a recorded
// file chooser and opener; and snapshots of the panel with each drawer and of the new-preset dialog.
#include "KeyEdit.h"
#include "PeerMouse.h"
#include "WindowSnapshot.h"
#include "TestSupport.h"

#include "products/tml/FactoryPreset.h"
#include "products/tml/Tamsel.h"
#include "products/tml/TmlIds.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace
{
// Puts a panel window on the desktop for each test and sends mouse clicks through that window,
// while typed keys go straight to the text field. The panel shares the product's state and
// preferences trees with the fixture, so a test can set a property and look at the widgets, or
// click and read the property. Dialog messages, opened files and chooser folders land in string
// arrays for the tests to compare. Drawer slides, closing dialogs and key commits finish on the
// message loop, so the tests wait for them before they go on.
class TmlPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does,
        // so it has to cope with a product and panel that were never made.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        // Answers 0 straight away, so the code that raised the message carries on and the test can
        // read the text afterwards.
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& message)
        {
            messages.add (message);
            return 0;
        });
        product = std::make_unique<tml::Tamsel>();
        state = product->getState();
        preferences = product->getPreferences();
        panel = std::make_unique<tml::TmlGadget> (*product, state, preferences);
        // The clicks travel through the window's peer, which exists only once the panel is on the
        // desktop. Style flags of 0 ask for no title bar or border.
        panel->addToDesktop (0);
        panel->setTopLeftPosition (10, 10);
        panel->setVisible (true);
        auto& presets = panel->getPresetManager();
        presets.openFile = [this] (const juce::File& file)
        {
            opened.add (file.getFullPathName());
            return true;
        };
        // Calls back before it returns, so the choice has taken effect by the time the click on
        // the load button ends. chooserAnswer must therefore be set before that click.
        presets.chooseFile = [this] (const juce::File& folder, std::function<void (const juce::File&)> onChosen)
        {
            chooserFolders.add (folder.getFullPathName());
            onChosen (chooserAnswer);
        };
    }

    void TearDown() override
    {
        // The panel was built on a reference to the product, so it goes first.
        panel.reset();
        product.reset();
        // The answerer captured this fixture, which is destroyed after the test, so it must not
        // stay installed.
        gfx::setDialogAnswerer (nullptr);
    }

    void click (juce::Component& target) { ov::test::clickThroughPeer (target); }

    /** A click with Shift held: the keyboard's state, as the window system keeps it. */
    void shiftClick (juce::Component& target)
    {
        // The modifiers are a global of JUCE, so they are cleared again after the click. Left set,
        // they would turn the plain clicks that follow into Shift clicks.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
        click (target);
        juce::ModifierKeys::currentModifiers = {};
    }

    /** Return or Escape in the key field; the field reports both asynchronously. */
    static bool pressKey (tml::FluteKeyEditor& editor, int keyCode)
    {
        editor.getField().keyPressed (juce::KeyPress (keyCode));
        // Runs the message loop until the edit has ended. False means that it was still going when
        // the wait gave up.
        return ov::test::runUntil ([&] { return ! editor.isEditing(); });
    }

    static void type (juce::TextEditor& field, const juce::String& text)
    {
        // Each character arrives as a key press with key code 0 and only its text set. The field
        // is called directly, so it needs no keyboard focus for this, and an empty text sends
        // nothing.
        for (auto c : text)
            field.keyPressed (juce::KeyPress (0, 0, c));
    }

    /** Opens a drawer with its button and waits until it has slid out showing the content. */
    bool openDrawerWith (GadgetButton& button, juce::Component& content)
    {
        click (button);
        return ov::test::runUntil ([&]
        {
            auto* port = panel->getDrawerViewPort();
            // When one drawer replaces another, the old one may still be open at first, hence the
            // check of the content. The slide is over when the drawer fills its port. The port is
            // used only after the first two checks hold.
            return panel->isDrawerOpen() && panel->getDrawerContent() == &content && port->drawer.getBounds() == port->getLocalBounds();
        });
    }

    juce::String fingering() const { return state[tml::ids::fingering].toString(); }

    static juce::Image render (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

    /** The panel and its open drawer side by side, as on screen. */
    juce::Image renderWithDrawer() { return ov::test::snapshotSideBySide (*panel, *panel->getDrawerViewPort()); }

    // Declared first, so it is in place before the product is made and outlives the other members.
    ov::test::ScopedTempHome home;
    std::unique_ptr<tml::Tamsel> product;
    juce::ValueTree state, preferences;
    std::unique_ptr<tml::TmlGadget> panel;
    juce::StringArray messages, opened, chooserFolders;
    // Stays an empty File until a test sets it, which is also what a cancelled chooser hands back.
    juce::File chooserAnswer;
};
} // namespace

// The fingering holds one character per hole, and a flute with five holes shows the first five.
// With "10101H" hole 4 reads the last "1" and is covered, while the "H" at index 5 waits unseen
// until six holes are back.
TEST_F (TmlPanel, TheFluteTypeButtonsSwitchTheHolesBetweenSixAndFive)
{
    auto& types = panel->getFluteTypeWidget();
    auto& builder = panel->getDiagramArea().getBuilder();
    EXPECT_TRUE (types.getSixHoleButton().on);
    EXPECT_FALSE (types.getFiveHoleButton().on);
    // An assertion that stops the test, because the loops below index the holes by a fixed count.
    ASSERT_EQ (builder.getNumHoles(), 6);
    state.setProperty (tml::ids::fingering, "10101H", nullptr);

    click (types.getFiveHoleButton());
    EXPECT_EQ (state[tml::ids::fluteType].toString(), "FiveHole");
    EXPECT_TRUE (types.getFiveHoleButton().on);
    EXPECT_FALSE (types.getSixHoleButton().on);
    ASSERT_EQ (builder.getNumHoles(), 5);
    juce::Array<int> ys;
    for (int i = 0; i < 5; ++i)
        ys.add (builder.getHole (i).getY());
    // Neighbouring holes are 23 apart, with a wider gap between the two hands' groups: 63 to 99
    // splits five holes into two and three, and 76 to 109 splits six into three and three.
    EXPECT_EQ (ys, (juce::Array<int> { 40, 63, 99, 122, 145 }));
    EXPECT_EQ (builder.getHole (4).getPosition(), tml::TmlHolePosition::Covered);
    EXPECT_EQ (fingering(), "10101H") << "the string is kept";

    click (types.getSixHoleButton());
    ASSERT_EQ (builder.getNumHoles(), 6);
    // add() appends, so the five old positions must go first.
    ys.clear();
    for (int i = 0; i < 6; ++i)
        ys.add (builder.getHole (i).getY());
    EXPECT_EQ (ys, (juce::Array<int> { 30, 53, 76, 109, 132, 155 }));
    EXPECT_EQ (builder.getHole (5).getPosition(), tml::TmlHolePosition::HalfCovered);
}

// A plain click covers an open hole and opens a covered or half covered one. A Shift click gives
// "H" whatever was there. Index 0 is the leftmost character.
TEST_F (TmlPanel, HoleClicksWriteTheFingeringAndShiftGivesAHalfHole)
{
    auto& builder = panel->getDiagramArea().getBuilder();
    click (builder.getHole (2));
    EXPECT_EQ (fingering(), "001000");
    EXPECT_EQ (builder.getHole (2).getPosition(), tml::TmlHolePosition::Covered);
    click (builder.getHole (2));
    EXPECT_EQ (fingering(), "000000");

    shiftClick (builder.getHole (1));
    EXPECT_EQ (fingering(), "0H0000");
    shiftClick (builder.getHole (1));
    EXPECT_EQ (fingering(), "0H0000") << "Shift on a half hole changes nothing";
    click (builder.getHole (1));
    EXPECT_EQ (fingering(), "000000");
    click (builder.getHole (0));
    shiftClick (builder.getHole (0));
    // The plain click made "100000", so this shows that Shift also turns a covered hole into a
    // half one.
    EXPECT_EQ (fingering(), "H00000");

    // A string that is too short counts as open for the holes it lacks. The click on hole 5 then
    // writes all six characters: "1111", a "0" for hole 4 and a "1" for hole 5.
    state.setProperty (tml::ids::fingering, "1111", nullptr);
    EXPECT_EQ (builder.getHole (3).getPosition(), tml::TmlHolePosition::Covered);
    EXPECT_EQ (builder.getHole (4).getPosition(), tml::TmlHolePosition::Open);
    click (builder.getHole (5));
    EXPECT_EQ (fingering(), "111101");
}

TEST_F (TmlPanel, ButtonsReachTheCallbacksAndDoNothingWithoutThem)
{
    auto& transposeDrawer = panel->getTransposeWidget();
    // No callback is set yet, so these clicks pass simply by doing nothing. They also must not
    // show up in the list of calls later.
    click (panel->getAutoButton());
    click (panel->getDiagramArea().getInsertButton());
    // The select button sits in the extras drawer, so it can be clicked only once that has slid
    // out.
    ASSERT_TRUE (openDrawerWith (panel->getPlusButton(), panel->getExtras()));
    click (panel->getExtras().getSelectButton());

    juce::StringArray calls;
    panel->onAuto = [&] { calls.add ("auto"); };
    panel->onInsertDiagram = [&] { calls.add ("insert"); };
    panel->onSelectDiagrams = [&] { calls.add ("select"); };
    // Reads the key at the moment of the call. "transpose A3" in the list thus proves that the
    // typed key was stored before the callback ran.
    panel->onTranspose = [&] { calls.add ("transpose " + state[tml::ids::transposeFluteKey].toString()); };
    click (panel->getAutoButton());
    click (panel->getDiagramArea().getInsertButton());
    click (panel->getExtras().getSelectButton());
    ASSERT_TRUE (openDrawerWith (panel->getTransposeButton(), transposeDrawer));

    // "Transpose" stores the key being typed before it asks.
    auto& keyEditor = transposeDrawer.getKeyEditor();
    ASSERT_TRUE (ov::test::startKeyEdit (keyEditor));
    type (keyEditor.getField(), "a3");
    click (transposeDrawer.getTransposeButton());
    EXPECT_EQ (calls.joinIntoString (", "), "auto, insert, select, transpose A3");
    EXPECT_FALSE (keyEditor.isEditing());
}

TEST_F (TmlPanel, TheDrawerButtonsOpenCloseAndSwapTheDrawers)
{
    ASSERT_TRUE (openDrawerWith (panel->getPresetsButton(), panel->getPresetManager()));
    // A second click on the same button closes the drawer. The wait matters because the next click
    // is meant to open it afresh.
    click (panel->getPresetsButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! panel->isDrawerOpen(); }));

    ASSERT_TRUE (openDrawerWith (panel->getPresetsButton(), panel->getPresetManager()));
    ASSERT_TRUE (openDrawerWith (panel->getPlusButton(), panel->getExtras())) << "the preset manager closes, then extras open";
    EXPECT_EQ (panel->getDrawerViewPort()->drawer.getPanelWidth(), tml::TmlGadget::extrasDrawerWidth);
    ASSERT_TRUE (openDrawerWith (panel->getTransposeButton(), panel->getTransposeWidget()));
    EXPECT_EQ (panel->getDrawerViewPort()->drawer.getPanelWidth(), tml::TmlGadget::transposeDrawerWidth);
    EXPECT_EQ (panel->getDrawerViewPort()->getScreenX(), panel->getScreenX() + panel->getBodyBounds().getRight()) << "on the right";
}

TEST_F (TmlPanel, TheKeyEditorStoresAPitchWithAnOctaveAndEscapeKeepsTheOldKey)
{
    ASSERT_TRUE (openDrawerWith (panel->getTransposeButton(), panel->getTransposeWidget()));
    auto& keyEditor = panel->getTransposeWidget().getKeyEditor();
    // The letter becomes upper case, a sharp and a typed octave are kept, a flat is dropped, and a
    // missing octave becomes 4. A leading space gives C4 and an empty field F#4. Neighbouring rows
    // store different keys, so a commit that left the old key in place would fail.
    const struct { const char* typed; const char* stored; } cases[] {
        { "g", "G4" }, { "Bb", "B4" }, { " g", "C4" }, { "", "F#4" }, { "c#5", "C#5" }, { "db", "D4" },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (ov::test::startKeyEdit (keyEditor)) << c.typed;
        // Empties the field. Without it the row with the empty text would type nothing and leave
        // the shown key to be stored.
        keyEditor.getField().keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
        type (keyEditor.getField(), c.typed);
        ASSERT_TRUE (pressKey (keyEditor, juce::KeyPress::returnKey)) << c.typed;
        EXPECT_EQ (state[tml::ids::transposeFluteKey].toString(), c.stored) << c.typed;
        EXPECT_FALSE (keyEditor.isEditing());
        EXPECT_TRUE (keyEditor.getLabel().isVisible());
    }

    ASSERT_TRUE (ov::test::startKeyEdit (keyEditor));
    type (keyEditor.getField(), "A");
    ASSERT_TRUE (pressKey (keyEditor, juce::KeyPress::escapeKey));
    // D4 comes from the last row of the table, so the typed "A" was thrown away.
    EXPECT_EQ (state[tml::ids::transposeFluteKey].toString(), "D4");
    EXPECT_FALSE (keyEditor.isEditing());

    // A press elsewhere ends the edit and stores the key.
    ASSERT_TRUE (ov::test::startKeyEdit (keyEditor));
    type (keyEditor.getField(), "e");
    click (panel->getTransposeWidget().getConcertButton());
    EXPECT_EQ (state[tml::ids::transposeFluteKey].toString(), "E4");
}

TEST_F (TmlPanel, AnotherWindowTakingTheFocusEndsTheKeyEditStoringTheShownKeyAndAClickEditsAgain)
{
    ASSERT_TRUE (openDrawerWith (panel->getTransposeButton(), panel->getTransposeWidget()));
    auto& keyEditor = panel->getTransposeWidget().getKeyEditor();
    // The queued messages below hold this window by reference, so it has to live until they have
    // run.
    ov::test::FocusTakingWindow otherWindow;
    ASSERT_TRUE (otherWindow.takeFocus());
    state.setProperty (tml::ids::transposeFluteKey, "D4", nullptr);

    // Another test's window shows up just after the field took the focus from the click.
    juce::MessageManager::callAsync ([&otherWindow] { juce::MessageManager::callAsync ([&otherWindow] { otherWindow.grabKeyboardFocus(); }); });
    ASSERT_TRUE (ov::test::startKeyEdit (keyEditor));
    // Nothing was typed before the focus went, so storing the shown key leaves D4 as it was.
    EXPECT_EQ (state[tml::ids::transposeFluteKey].toString(), "D4");

    type (keyEditor.getField(), "g");
    ASSERT_TRUE (pressKey (keyEditor, juce::KeyPress::returnKey));
    EXPECT_EQ (state[tml::ids::transposeFluteKey].toString(), "G4");
}

TEST_F (TmlPanel, TheTransposeOptionsShowAndWriteTheState)
{
    auto& drawer = panel->getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel->getTransposeButton(), drawer));
    EXPECT_TRUE (drawer.getNakaiButton().on);
    EXPECT_FALSE (drawer.getConcertButton().on);
    EXPECT_TRUE (drawer.getSameStaffButton().on);
    EXPECT_TRUE (drawer.getBelowButton().on);
    // Place and size apply only to a new staff, so these four are inactive while the same staff is
    // chosen, even "Below", which is on.
    for (auto* b : { &drawer.getAboveButton(), &drawer.getBelowButton(), &drawer.getSmallButton(), &drawer.getNormalButton() })
        EXPECT_FALSE (b->active) << b->text;

    click (drawer.getAboveButton());
    // Checks that the property is absent, not just that it differs from "Above", so a click that
    // wrote the default would be caught too.
    EXPECT_FALSE (state.hasProperty (tml::ids::transposeNewPartPlace)) << "disabled on the same staff";
    click (drawer.getNewStaffButton());
    EXPECT_TRUE ((bool) state[tml::ids::transposeIntoNewPart]);
    EXPECT_TRUE (drawer.getAboveButton().active);
    click (drawer.getAboveButton());
    EXPECT_EQ (state[tml::ids::transposeNewPartPlace].toString(), "Above");
    EXPECT_TRUE (drawer.getAboveButton().on);
    EXPECT_FALSE (drawer.getBelowButton().on);
    click (drawer.getConcertButton());
    EXPECT_EQ (state[tml::ids::transposeDirection].toString(), "Concert");
    EXPECT_FALSE (drawer.getNakaiButton().on);
    click (drawer.getSameStaffButton());
    EXPECT_FALSE ((bool) state[tml::ids::transposeIntoNewPart]);
    EXPECT_FALSE (drawer.getAboveButton().active);
}

TEST_F (TmlPanel, ThePresetManagerCreatesLoadsAndOpensUserFiles)
{
    auto& presets = panel->getPresetManager();
    ASSERT_TRUE (openDrawerWith (panel->getPresetsButton(), presets));
    EXPECT_TRUE (presets.getFactoryButton().on);
    for (auto* b : { &presets.getLoadButton(), &presets.getCreateButton(), &presets.getEditButton() })
        EXPECT_FALSE (b->active) << b->text;
    EXPECT_FALSE (presets.getLabel().isActive());

    click (presets.getCustomButton());
    EXPECT_EQ (preferences[tml::ids::presetMode].toString(), "User");
    EXPECT_TRUE (presets.getCreateButton().active);

    // "Create New" with the offered name: the factory text in a new file, opened at once.
    click (presets.getCreateButton());
    ASSERT_NE (presets.getDialog(), nullptr);
    auto& dialog = presets.getDialog()->getContent();
    EXPECT_EQ (dialog.nameEditor.getText(), "user-preset-1");
    click (dialog.createButton);
    const auto created = presets.getPresetsFolder().getChildFile ("user-preset-1.tml-preset.txt");
    ASSERT_TRUE (created.existsAsFile());
    juce::MemoryBlock bytes;
    ASSERT_TRUE (created.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), tml::factoryPresetText());
    // The byte count equals the character count only if each character takes one byte and nothing
    // was added, such as a byte order mark or longer line ends.
    EXPECT_EQ (bytes.getSize(), (size_t) tml::factoryPresetText().length());
    EXPECT_EQ (opened.joinIntoString ("\n"), created.getFullPathName());
    EXPECT_EQ (preferences[tml::ids::userPresetFile].toString(), created.getFullPathName());
    // The label drops only the last extension, so ".tml-preset" remains here, while "flute.txt"
    // further down becomes "flute".
    EXPECT_EQ (presets.getLabel().getShownName(), "user-preset-1.tml-preset");
    // The dialog goes away on the message loop. Its content must not be used after this, so the
    // next part fetches the new dialog's content.
    ASSERT_TRUE (ov::test::runUntil ([&] { return presets.getDialog() == nullptr; }));

    // The same name again, a name that leaves the folder and an empty one are refused; the dialog stays.
    click (presets.getCreateButton());
    auto& again = presets.getDialog()->getContent();
    click (again.createButton);
    again.nameEditor.setText ("../x", false);
    click (again.createButton);
    again.nameEditor.setText ("   ", false);
    click (again.createButton);
    ASSERT_EQ (messages.size(), 3);
    EXPECT_EQ (messages[0], "File already exists. Please choose another name.");
    EXPECT_TRUE (messages[1].startsWith ("A preset name cannot hold")) << messages[1];
    EXPECT_EQ (messages[2], "Please enter a name for the preset.");
    // "../x" would have put the file here, one level above the presets folder.
    EXPECT_FALSE (presets.getPresetsFolder().getParentDirectory().getChildFile ("x.tml-preset.txt").exists());
    EXPECT_NE (presets.getDialog(), nullptr);
    click (again.cancelButton);
    ASSERT_TRUE (ov::test::runUntil ([&] { return presets.getDialog() == nullptr; }));
    // Still the one file from the first creation, so no refused name opened anything.
    EXPECT_EQ (opened.size(), 1);

    // "Edit..." opens the file, or says it is gone.
    click (presets.getEditButton());
    EXPECT_EQ (opened.size(), 2);
    ASSERT_TRUE (created.deleteFile());
    click (presets.getEditButton());
    EXPECT_EQ (messages.strings.getLast(), "Could not find the file on disk. Please create a new one or load it again.");
    EXPECT_EQ (opened.size(), 2);

    // "Load Preset" starts in the presets folder and keeps any chosen file's path.
    const auto elsewhere = ov::test::makeUniqueTempFolder ("tml-load").getChildFile ("flute.txt");
    ASSERT_TRUE (elsewhere.replaceWithText ("[SixHole]\n"));
    // Lies outside the presets folder, which shows that the path is stored as chosen.
    chooserAnswer = elsewhere;
    click (presets.getLoadButton());
    EXPECT_EQ (chooserFolders.joinIntoString ("\n"), presets.getPresetsFolder().getFullPathName());
    EXPECT_EQ (preferences[tml::ids::userPresetFile].toString(), elsewhere.getFullPathName());
    EXPECT_EQ (presets.getLabel().getShownName(), "flute");
    chooserAnswer = juce::File();
    click (presets.getLoadButton());
    EXPECT_EQ (preferences[tml::ids::userPresetFile].toString(), elsewhere.getFullPathName()) << "a cancelled chooser changes nothing";

    click (presets.getFactoryButton());
    EXPECT_EQ (preferences[tml::ids::presetMode].toString(), "Factory");
    // Going back to the factory preset keeps the user's path.
    EXPECT_EQ (preferences[tml::ids::userPresetFile].toString(), elsewhere.getFullPathName());
    EXPECT_FALSE (presets.getLoadButton().active);
}

TEST_F (TmlPanel, SnapshotsOfThePanelWithEachDrawerAndOfTheNewPresetDialog)
{
    // Covered, half covered and open holes all appear in one picture.
    state.setProperty (tml::ids::fingering, "11H100", nullptr);
    state.setProperty (tml::ids::transposeFluteKey, "G4", nullptr);
    ov::test::writeSnapshot (render (*panel), "widgets_tml_panel.png");
    ASSERT_TRUE (openDrawerWith (panel->getPresetsButton(), panel->getPresetManager()));
    click (panel->getPresetManager().getCustomButton());
    // A fixed path gives the label the same text on each run. The file is not created, as only its
    // name is needed for the picture.
    preferences.setProperty (tml::ids::userPresetFile, "/home/user/user-preset-1.tml-preset.txt", nullptr);
    ov::test::writeSnapshot (renderWithDrawer(), "widgets_tml_presets_drawer.png");
    ASSERT_TRUE (openDrawerWith (panel->getTransposeButton(), panel->getTransposeWidget()));
    ov::test::writeSnapshot (renderWithDrawer(), "widgets_tml_transpose_drawer.png");
    ASSERT_TRUE (openDrawerWith (panel->getPlusButton(), panel->getExtras()));
    ov::test::writeSnapshot (renderWithDrawer(), "widgets_tml_extras_drawer.png");

    // The create button sits in this drawer, which the other two replaced. It is active because
    // the custom mode chosen above still holds.
    ASSERT_TRUE (openDrawerWith (panel->getPresetsButton(), panel->getPresetManager()));
    click (panel->getPresetManager().getCreateButton());
    ASSERT_NE (panel->getPresetManager().getDialog(), nullptr);
    auto& content = panel->getPresetManager().getDialog()->getContent();
    EXPECT_EQ (content.getWidth(), 400);
    ov::test::writeSnapshot (render (content), "widgets_tml_new_preset_dialog.png");
}
