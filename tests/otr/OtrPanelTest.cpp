// The stem-export panel through its window: the toggle-all box, the stem rows with their tick
// boxes, lights, rename field and remove buttons, the folder buttons with recorded desktop
// calls, the options drawer, and snapshots of the panel and the drawer.
#include "PeerKeys.h"
#include "PeerMouse.h"
#include "TestSupport.h"

#include "products/otr/OtrGadget.h"
#include "products/otr/OtrState.h"

#include <gtest/gtest.h>

using otr::OtrScoreState;

namespace
{
// The two trees are what the tests and the panel share. A test changes a tree and reads the
// widgets, or works the widgets with mouse and keys and reads the tree. Stems can be added before
// or after openPanel, and callbacks that would reach the desktop or the host only record what they
// were asked.
class OtrPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so no test goes on to open a window.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        folder = ov::test::makeUniqueTempFolder ("otr-panel");
        scoreState.setProperty (OtrScoreState::exportFolder, folder.getFullPathName(), nullptr);
    }

    void TearDown() override
    {
        // The panel goes before the folder it points to is deleted.
        panel.reset();
        folder.deleteRecursively();
    }

    // An empty status or a void selected leaves that property off the stem altogether. Passing
    // false is different: it is not void, so it is stored as an explicit untick.
    void addStem (int id, const juce::String& name, const juce::String& status = {}, juce::var selected = {})
    {
        juce::ValueTree stem (OtrScoreState::STEM);
        stem.setProperty (OtrScoreState::id, id, nullptr).setProperty (OtrScoreState::name, name, nullptr);
        if (status.isNotEmpty())
            stem.setProperty (OtrScoreState::exportStatus, status, nullptr);
        if (! selected.isVoid())
            stem.setProperty (OtrScoreState::selected, selected, nullptr);
        // The stem is appended once its properties are set, so an open panel is told of a finished
        // stem and not of a half-filled one.
        OtrScoreState::stemList (scoreState).appendChild (stem, nullptr);
    }

    void openPanel()
    {
        panel = std::make_unique<otr::OtrGadget> (state, scoreState);
        // The first function stands for showing a folder and the second for the folder chooser.
        // The chooser answers at once with nextChoice, so a test must set that before it clicks.
        panel->setFolderAccess ({ [this] (const juce::File& f)
                                  {
                                      opened.add (f.getFullPathName());
                                      return true;
                                  },
                                  [this] (const juce::File& start, std::function<void (const juce::File&)> chosen)
                                  {
                                      chooserStarts.add (start.getFullPathName());
                                      chosen (nextChoice);
                                  } });
        // The request is only noted and the stem stays in the tree, so a test can look at the list
        // before it plays the host's part.
        panel->onRemoveStem = [this] (int id) { removeAsked.add (id); };
        // Mouse and key events are sent through the window's peer, which a component has only once
        // it is on the desktop.
        panel->addToDesktop (0);
        panel->setTopLeftPosition (100, 100);
        panel->setVisible (true);
        // The mouse is shared by every test: no button stays held from an earlier one.
        ov::test::sendMouseAt (*panel, { 1, 1 }, {});
    }

    // Rows count from 0, while the stem ids in these tests start at 1 or higher. The row must
    // exist, since the pointer is followed unchecked.
    otr::OtrStemView& row (int index) { return *panel->getStemList().getRow (index); }

    // The mouse first moves to the centre with no button held, so the press lands on a component
    // the mouse is already over.
    static void click (juce::Component& target)
    {
        ov::test::sendMouseAt (target, target.getLocalBounds().getCentre(), {});
        ov::test::clickThroughPeer (target);
    }

    // Keys enter at the panel's window, so the field meant to receive them must have the keyboard
    // focus first.
    void type (const juce::String& text) { ov::test::typeThroughPeer (*panel, text); }
    void pressKey (int code) { ov::test::pressKeyThroughPeer (*panel, code); }

    /** Picks an item of a combo with the mouse: the box, then the item's row in the list, which
        goes once the press is released. */
    void pick (ui::Combo& combo, const juce::String& id)
    {
        click (combo);
        // The list has to be up before its option rows can be asked for.
        ASSERT_TRUE (combo.isPopUpShowing());
        for (const auto& option : combo.getPopUp()->getOptionRects())
            if (option->id == id)
            {
                const auto centre = option->getLocalBounds().getCentre();
                ov::test::sendMouseAt (*option, centre, {});
                ov::test::clickThroughPeer (*option, centre);
                // Waiting for the list to close keeps it from lying over the next widget a test
                // clicks.
                ASSERT_TRUE (ov::test::runUntil ([&combo] { return ! combo.isPopUpShowing(); }));
                ov::test::sendMouseAt (*panel, { 1, 1 }, {});
                // Leaving at once matters, because the list being looped over has just closed.
                return;
            }
        // Reached only when no option has the id. It ends this helper but not the calling test,
        // which goes on with the failure recorded.
        FAIL() << "no item " << id;
    }

    void openDrawer()
    {
        click (panel->getOptionsButton());
        // The drawer counts as open only when it fills its view port. Clicking earlier could miss,
        // as its widgets would not yet be at their final places.
        ASSERT_TRUE (ov::test::runUntil ([this]
        {
            auto* port = panel->getDrawerViewPort();
            // The open check comes first, so the port is not followed while the drawer is still
            // closed.
            return panel->isDrawerOpen() && port->drawer.getBounds() == port->getLocalBounds();
        }));
    }

    // Reads the tick from the tree rather than from the row, so it proves that a click was stored.
    bool selectedOf (int index) { return OtrScoreState::Stem (OtrScoreState::stemList (scoreState).getChild (index)).isSelected(); }

    juce::Image render (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

    // Declared before the panel and therefore destroyed after it, so the trees outlive the panel
    // that was built on them.
    juce::ValueTree state { otr::OtrState::type }, scoreState { OtrScoreState::type };
    std::unique_ptr<otr::OtrGadget> panel;
    juce::File folder, nextChoice;
    juce::StringArray opened, chooserStarts;
    juce::Array<int> removeAsked;
};
} // namespace

TEST_F (OtrPanel, TheToggleAllBoxFollowsAndSetsTheTicks)
{
    openPanel();
    auto& box = panel->getToggleAll();
    EXPECT_EQ (box.getState(), ui::CheckBox::Unticked) << "no stems";
    // With no stems a click has nothing to tick: the box stays as it is and no stem appears in the
    // tree.
    click (box);
    EXPECT_EQ (box.getState(), ui::CheckBox::Unticked);
    EXPECT_EQ (scoreState.getChildWithName (OtrScoreState::STEM_LIST).getNumChildren(), 0);

    // The stems arrive while the panel is open, one without a tick property, one unticked and one
    // ticked, so the box has to follow the tree to become mixed.
    addStem (1, "a");
    addStem (2, "b", {}, false);
    addStem (3, "c", {}, true);
    EXPECT_EQ (box.getState(), ui::CheckBox::Mixed);
    // From the mixed state a click ticks all three, and the next click unticks them all.
    click (box);
    EXPECT_EQ (box.getState(), ui::CheckBox::Ticked);
    EXPECT_TRUE (selectedOf (0) && selectedOf (1) && selectedOf (2));
    click (box);
    EXPECT_EQ (box.getState(), ui::CheckBox::Unticked);
    EXPECT_FALSE (selectedOf (0) || selectedOf (1) || selectedOf (2));

    // One tick out of three is enough to turn the toggle-all box from unticked to mixed.
    click (row (1).getTickBox());
    EXPECT_TRUE (selectedOf (1));
    EXPECT_EQ (row (1).getTickBox().getState(), ui::CheckBox::Ticked);
    EXPECT_EQ (box.getState(), ui::CheckBox::Mixed);
}

TEST_F (OtrPanel, EachRowShowsItsStatusLightAndTick)
{
    struct Case
    {
        const char* status;
        int led;
        bool blinking;
    };
    // Cued and Processing share light state 2 and differ only in blinking. An empty or unknown
    // status looks the same as Idle.
    const Case cases[] { { "", 0, false }, { "Idle", 0, false }, { "Cued", 2, false }, { "Processing", 2, true },
                         { "Failed", 3, false }, { "Exported", 1, false }, { "Nonsense", 0, false } };
    int id = 0;
    for (const auto& c : cases)
    {
        ++id;
        // Ids run from 1 to 7 and the even ones are ticked. Row i shows id i + 1, which is why the
        // check below tests i + 1.
        addStem (id, c.status, c.status, id % 2 == 0);
    }
    openPanel();
    ASSERT_EQ (panel->getStemList().getNumRows(), (int) std::size (cases));
    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        EXPECT_EQ (row (i).getLed().getState(), cases[i].led) << cases[i].status;
        EXPECT_EQ (row (i).getLed().isBlinking(), cases[i].blinking) << cases[i].status;
        EXPECT_EQ (row (i).getTickBox().getState(), (i + 1) % 2 == 0 ? ui::CheckBox::Ticked : ui::CheckBox::Unticked);
        // Rows are stacked without gaps, 25 high: row 3 starts at 75.
        EXPECT_EQ (row (i).getBounds(), juce::Rectangle<int> (0, i * 25, 260, 25));
    }
    // Row 5 is the Exported case, counted from 0.
    EXPECT_EQ (row (5).getLed().customColour, juce::Colour (0xff00dd37));

    // These changes go to the tree of an open panel, so the light must follow without the rows
    // being opened again.
    OtrScoreState::findStem (scoreState, 1).setStatus (otr::StemStatus::Processing);
    EXPECT_TRUE (row (0).getLed().isBlinking());
    OtrScoreState::findStem (scoreState, 1).setStatus (otr::StemStatus::Failed);
    EXPECT_FALSE (row (0).getLed().isBlinking());
    EXPECT_EQ (row (0).getLed().getState(), 3);
}

TEST_F (OtrPanel, ARenameIsStoredAsALegalFileNameAndEscapeKeepsTheName)
{
    addStem (1, "Strings");
    openPanel();
    struct Case
    {
        const char* typed;
        int endKey;
        const char* stored;
    };
    // The cases build on one another. Return stores "a/b:c" as "abc", Escape then throws "Brass"
    // away and leaves "abc", and the last one shows that an empty name is accepted.
    for (const auto& c : { Case { "a/b:c", juce::KeyPress::returnKey, "abc" }, Case { "Brass", juce::KeyPress::escapeKey, "abc" },
                           Case { "", juce::KeyPress::returnKey, "" } })
    {
        ov::test::clickThroughPeer (row (0), juce::Point<int> { 20, 12 });
        ASSERT_TRUE (row (0).isRenaming()) << c.typed;
        EXPECT_TRUE (ov::test::waitForFocus (row (0).getRenameField()));
        // The old text is deleted explicitly. In the case that types nothing it would otherwise
        // still be in the field and be stored again.
        row (0).getRenameField().selectAll();
        pressKey (juce::KeyPress::deleteKey);
        type (c.typed);
        pressKey (c.endKey);
        // The field reports Return and Escape through posted messages.
        ASSERT_TRUE (ov::test::runPostedMessages());
        EXPECT_FALSE (row (0).isRenaming()) << c.typed;
        EXPECT_EQ (OtrScoreState::findStem (scoreState, 1).getName(), c.stored) << c.typed;
    }
    ov::test::clickThroughPeer (row (0), juce::Point<int> { 218, 12 });
    EXPECT_FALSE (row (0).isRenaming()) << "outside the name area";
}

TEST_F (OtrPanel, ANameBeingTypedIsKeptWhenTheListChanges)
{
    addStem (1, "Strings");
    openPanel();
    ov::test::clickThroughPeer (row (0), juce::Point<int> { 20, 12 });
    row (0).getRenameField().selectAll();
    type ("Winds");
    // A new stem arrives while the field is open and neither Return nor Escape has been pressed.
    // The typed text must be stored as if confirmed, and the field closed.
    addStem (2, "Brass");
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (OtrScoreState::findStem (scoreState, 1).getName(), "Winds");
    EXPECT_FALSE (row (0).isRenaming());
}

TEST_F (OtrPanel, TheRemoveButtonAsksAndTheRowGoesWithTheStem)
{
    // The ids differ from the row numbers on purpose: row 1 must report 7, so passing on the index
    // would be noticed.
    addStem (4, "a");
    addStem (7, "b");
    openPanel();
    click (row (1).getRemoveButton());
    EXPECT_EQ (removeAsked, juce::Array<int> { 7 });
    EXPECT_EQ (panel->getStemList().getNumRows(), 2) << "only the host's reply removes it";
    // This plays the host's reply. The argument is the stem's index in the list, not its id.
    OtrScoreState::stemList (scoreState).removeChild (1, nullptr);
    EXPECT_EQ (panel->getStemList().getNumRows(), 1);
    addStem (8, "c");
    EXPECT_EQ (panel->getStemList().getNumRows(), 2);
}

TEST_F (OtrPanel, TenStemsScrollWithTheBar)
{
    for (int i = 1; i <= 10; ++i)
        addStem (i, "Stem " + juce::String (i));
    openPanel();
    const auto& list = panel->getStemList();
    // Ten rows of 25 need 250, so a list at least that high would have nothing to scroll and the
    // checks below would mean nothing.
    ASSERT_LT (list.getHeight(), 250);
    // The scroll range is the part that does not fit: a list 200 high could move by 50.
    EXPECT_EQ (list.getScrollModel().getMaximum(), 250.0f - (float) list.getHeight());
    click (panel->getStemList().getScrollBar().getDownButton());
    EXPECT_GT (list.getScrollModel().getPosition(), 0.0f);
    // Scrolling moves the rows up, so the first row's top is the negative of the rounded position.
    EXPECT_EQ (row (0).getY(), -juce::roundToInt (list.getScrollModel().getPosition()));
    // Once the bar is needed, the rows give up 20 of the list's width.
    EXPECT_EQ (row (9).getWidth(), list.getWidth() - 20);
}

TEST_F (OtrPanel, TheFolderButtonsUseTheDesktopOnlyForAnExistingFolder)
{
    openPanel();
    click (panel->getShowButton());
    EXPECT_EQ (opened, juce::StringArray (folder.getFullPathName()));

    // An empty file is what the chooser hands back when the user cancels, and the stored folder
    // must survive it.
    nextChoice = juce::File();
    click (panel->getSelectFolderButton());
    EXPECT_EQ (chooserStarts, juce::StringArray (folder.getFullPathName()));
    EXPECT_EQ (scoreState[OtrScoreState::exportFolder].toString(), folder.getFullPathName()) << "cancelled";

    nextChoice = folder.getChildFile ("mix");
    // The folder is created first, so that the choice is one that really exists on disk.
    ASSERT_TRUE (nextChoice.createDirectory());
    click (panel->getSelectFolderButton());
    EXPECT_EQ (scoreState[OtrScoreState::exportFolder].toString(), nextChoice.getFullPathName());

    // Without a folder that exists the chooser opens in the documents, never in the kit's working folder.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName();
    // A missing folder, no folder and a relative path are treated alike. A relative path must not
    // be completed from the directory the program happens to run in.
    for (auto gone : { folder.getChildFile ("missing").getFullPathName(), juce::String(), juce::String ("relative") })
    {
        scoreState.setProperty (OtrScoreState::exportFolder, gone, nullptr);
        click (panel->getShowButton());
        nextChoice = juce::File();
        click (panel->getSelectFolderButton());
        // Each round adds one start folder, so the last entry belongs to the value just set.
        EXPECT_EQ (chooserStarts[chooserStarts.size() - 1], documents) << gone;
    }
    // The single entry is from the first click on the show button; the three clicks with unusable
    // folders added none.
    EXPECT_EQ (opened.size(), 1);
}

TEST_F (OtrPanel, TheMainAndAddButtonsCallTheProduct)
{
    openPanel();
    int exports = 0, adds = 0;
    panel->onExport = [&exports] { ++exports; };
    panel->onAddFromSelection = [&adds] { ++adds; };
    auto& main = panel->getMainButton();
    // The point is in the button's own coordinates and is used for both the move and the press, in
    // place of the centre that click() takes.
    ov::test::sendMouseAt (main, { 60, 60 }, {});
    ov::test::clickThroughPeer (main, juce::Point<int> { 60, 60 });
    click (panel->getAddButton());
    // Exactly one call each also shows that neither button sets off the other's callback.
    EXPECT_EQ (exports, 1);
    EXPECT_EQ (adds, 1);
}

TEST_F (OtrPanel, TheOptionsDrawerShowsAndWritesTheAudioOptions)
{
    // Set before the panel opens, so the combo has to read a stored value. The audio format is
    // left unset and shows as Default.
    state.setProperty (otr::OtrState::bitRate, "192kbps", nullptr);
    openPanel();
    openDrawer();
    auto& options = panel->getOptionsPanel();
    EXPECT_EQ (options.getBitRateCombo().getSelectedId(), "192kbps");
    EXPECT_EQ (options.getBitRateCombo().findItem ("192kbps")->label, "192 kbps");
    EXPECT_EQ (options.getFormatCombo().getSelectedId(), "Default");
    EXPECT_EQ (options.getSecondRowLabel(), "BIT DEPHT");
    // Depth and rate share the second row and only the one that fits the format is visible. The
    // hidden rate combo still holds its stored value.
    EXPECT_TRUE (options.getBitDepthCombo().isVisible());
    EXPECT_FALSE (options.getBitRateCombo().isVisible());

    pick (options.getFormatCombo(), "Mp3");
    EXPECT_EQ (state[otr::OtrState::audioFormat].toString(), "Mp3");
    EXPECT_EQ (options.getSecondRowLabel(), "BIT RATE");
    EXPECT_TRUE (options.getBitRateCombo().isVisible());
    EXPECT_FALSE (options.getBitDepthCombo().isVisible());

    // The rate can be picked only while Mp3 is chosen, and the depth only after going back to Wav,
    // so the order of these picks matters.
    pick (options.getBitRateCombo(), "96kbps");
    pick (options.getSampleRateCombo(), "48khz");
    pick (options.getFormatCombo(), "Wav");
    EXPECT_EQ (options.getSecondRowLabel(), "BIT DEPHT");
    pick (options.getBitDepthCombo(), "24bit");
    // The properties are checked after the last pick, so this also proves that the rate chosen
    // under Mp3 is kept when the format changes to Wav.
    for (auto [property, id] : { std::pair<juce::Identifier, const char*> { otr::OtrState::bitRate, "96kbps" }, { otr::OtrState::sampleRate, "48khz" },
                                 { otr::OtrState::audioFormat, "Wav" }, { otr::OtrState::bitDepth, "24bit" } })
        EXPECT_EQ (state[property].toString(), id) << property.toString();
}

TEST_F (OtrPanel, SnapshotsOfThePanelAndTheDrawer)
{
    // The four stems give the picture four different statuses, and the third is unticked as well.
    addStem (1, "Vln-I_Vln-II", "Exported");
    addStem (2, "Vla", "Processing");
    addStem (3, "Vc_Cb", "Failed", false);
    addStem (4, "Brass", "Cued");
    openPanel();
    panel->setStatusText ("\"Vc_Cb\" was not exported: the export folder " + folder.getFullPathName() + "/gone is gone.");
    ov::test::writeSnapshot (render (*panel), "widgets_ostrel_panel.png");
    openDrawer();
    auto* port = panel->getDrawerViewPort();
    // The drawer is a window of its own beside the body; the picture puts the two together as on screen.
    const auto whole = panel->getScreenBounds().getUnion (port->getScreenBounds());
    // The image starts out transparent, so any part of the common rectangle that neither window
    // covers stays empty.
    juce::Image both (juce::Image::ARGB, whole.getWidth(), whole.getHeight(), true);
    {
        // The inner scope ends the drawing before the image is handed on to be written.
        juce::Graphics g (both);
        // Screen positions are shifted by the corner of the common rectangle. If that starts at x
        // 100, a panel at 100 is drawn at 0, and the sum holds whichever side the drawer is on.
        g.drawImageAt (render (*panel), panel->getScreenX() - whole.getX(), panel->getScreenY() - whole.getY());
        g.drawImageAt (render (*port), port->getScreenX() - whole.getX(), port->getScreenY() - whole.getY());
    }
    ov::test::writeSnapshot (both, "widgets_ostrel_drawer.png");
}
