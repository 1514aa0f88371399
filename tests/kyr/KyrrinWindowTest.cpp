/*
 * Drives the Kyrrin window inside the test process, over real files in a temporary engine folder,
 * and checks the rows, the status text, the dialogs and the bytes on disk. The fixture writes the
 * standard files, catches the dialog texts and opens the product with a host check that the test
 * controls. Some tests call the component handlers directly; others send clicks through the
 * window's peer or ask the X server how the windows are stacked. Moves between the lists stay
 * pending in the window until Apply writes them. Windows may close after the click has returned,
 * so the tests poll for that with runUntil.
 */
#include "EngineFixture.h"
#include "RecordingOpener.h"

#include "core/StateFiles.h"
#include "products/brd/Brindle.h"
#include "products/kyr/Kyrrin.h"
#include "tests/gadgets/Mouse.h"
#include "ui/Dialogs.h"
#include "ui/QuestionWindows.h"
#include "ui/ZelLookAndFeel.h"

#include <gtest/gtest.h>

#include "PeerMouse.h"
#include "ServerWindows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace kyr;

namespace
{
void press (juce::Component& c)
{
    // The press may close the window that holds the button, as it does for a person.
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    // Turns null if mouseDown deletes the component, so no mouseUp is sent to a button that is
    // gone.
    juce::Component::SafePointer<juce::Component> alive (&c);
    c.mouseDown (ov::test::mouseAt (c, centre));
    if (alive != nullptr)
        c.mouseUp (ov::test::mouseAt (c, centre));
}

// Looks the row up by id, because row numbers shift when the search filters or an entry moves. The
// handler toggles the row, so a second click on the same id deselects it. An id that is not listed
// clicks nothing.
void clickRow (PluginListWidget& list, const juce::String& id)
{
    const auto& rows = list.getRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            list.listBoxItemClicked ((int) i, ov::test::mouseAt (list, {}));
}

// Gives the ids in row order, so comparing them checks the sorting as well as the content.
juce::StringArray idsOf (PluginListWidget& list)
{
    juce::StringArray ids;
    for (const auto& row : list.getRows())
        ids.add (row.id);
    return ids;
}

struct KyrrinWindowTest : ::testing::Test
{
    KyrrinWindowTest()
    {
        original = engine.writeStandardFiles();
        // Stands in for the message boxes: each text is kept in told, so a test can count what the
        // user was shown, and the call returns at once.
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& text)
        {
            told.add (text);
            return 0;
        });
        open();
    }

    ~KyrrinWindowTest() override
    {
        // The product goes first, so a message raised while it shuts down still reaches told. The
        // answerer captures this fixture and has to be removed before the fixture is gone.
        product.reset();
        gfx::setDialogAnswerer ({});
    }

    // Also used by tests to start again on the same folder. The new Kyrrin is built before the
    // assignment destroys an earlier one, so a test that needs the old one gone first resets
    // product itself.
    void open()
    {
        product = std::make_unique<Kyrrin> (engine.engineFolder());
        // Reads host at every call, so a test can change the answer while the window is open.
        product->getCatalog().setHostCheck ([this] { return host; });
        product->openInterface ({});
        // A failed ASSERT returns from open() only; it does not end the calling test.
        ASSERT_NE (gadget(), nullptr);
    }

    // Fetched anew each time, since it becomes null once the window has closed and differs after
    // another open().
    KyrGadget* gadget() const { return product->getGadget(); }

    // Declared first, so TZ is set before the other members are built and put back after they are
    // gone.
    kyr::test::ScopedTimeZone utc { "UTC" };
    kyr::test::EngineFixture engine;
    std::map<juce::String, std::string> original;
    platform::ProcessPresence host = platform::ProcessPresence::absent;
    juce::StringArray told;
    std::unique_ptr<Kyrrin> product;
};
} // namespace

TEST_F (KyrrinWindowTest, ShowsBothListsSearchesSelectsMovesAndApplies)
{
    auto& left = gadget()->getAvailableList();
    auto& right = gadget()->getBlacklistedList();
    // A VST id is its path. An AU id is put together from the cache fields: "aufx;7;Acme;Verb;..."
    // gives "Acme;Verb;aufx". Delta is listed though only vst_x64.cache names it, and Gamma is
    // missing here because the filter file already holds it.
    EXPECT_EQ (idsOf (left), juce::StringArray ({ "/plugins/Alpha.so", "/plugins/Beta.so", "/plugins/Delta.so", "Acme;Verb;aufx", "Zed;Keys;aumu" }));
    EXPECT_EQ (idsOf (right), juce::StringArray ({ "/plugins/Gamma.so", "Old;Comp;aufx" }));
    EXPECT_TRUE (gadget()->isShowing());
    ov::test::writeSnapshot (gadget()->createComponentSnapshot (gadget()->getLocalBounds()), "kyrrin-window");

    // The search filters both lists and is kept in the state.
    gadget()->getSearchBox().setText ("aufx", juce::sendNotification);
    // The rows are polled, so the test does not depend on the filter having run when setText
    // returns.
    ASSERT_TRUE (ov::test::runUntil ([&] { return idsOf (left).size() == 1; }));
    EXPECT_EQ (idsOf (left), juce::StringArray ({ "Acme;Verb;aufx" }));
    EXPECT_EQ (idsOf (right), juce::StringArray ({ "Old;Comp;aufx" }));
    EXPECT_EQ (product->getState()["search"].toString(), "aufx");
    gadget()->getSearchBox().setText ({}, juce::sendNotification);
    ASSERT_TRUE (ov::test::runUntil ([&] { return idsOf (left).size() == 5; }));

    // Select all, then one row less: the box turns partial; a partial box selects all again.
    auto& box = gadget()->getAvailableSelectAll();
    // The presses go from Unticked to Ticked with 5 of 5 rows, to Mixed with 4 of 5 after the row
    // click, then Ticked, then Unticked.
    press (box);
    EXPECT_EQ (box.getState(), ui::CheckBox::Ticked);
    EXPECT_EQ (left.getSelectedIds().size(), 5);
    clickRow (left, "/plugins/Beta.so");
    EXPECT_EQ (box.getState(), ui::CheckBox::Mixed);
    ov::test::writeSnapshot (gadget()->createComponentSnapshot (gadget()->getLocalBounds()), "kyrrin-window-partial");
    press (box);
    EXPECT_EQ (box.getState(), ui::CheckBox::Ticked);
    press (box);
    EXPECT_EQ (box.getState(), ui::CheckBox::Unticked);

    // One VST and one AU entry, so that a single Apply has to rewrite both kinds of cache.
    clickRow (left, "/plugins/Alpha.so");
    clickRow (left, "Zed;Keys;aumu");
    press (gadget()->getToBlacklistButton());
    EXPECT_TRUE (left.getSelectedIds().isEmpty());
    EXPECT_EQ (gadget()->getPendingBlacklist(), juce::StringArray ({ "/plugins/Alpha.so", "Zed;Keys;aumu" }));
    // The two entries already blacklisted plus the two moved ones; nothing has been written yet.
    EXPECT_EQ (idsOf (right).size(), 4);
    ov::test::writeSnapshot (gadget()->createComponentSnapshot (gadget()->getLocalBounds()), "kyrrin-window-pending");

    press (gadget()->getApplyButton());
    EXPECT_EQ (gadget()->getStatus(), "Blacklist applied.");
    EXPECT_FALSE (gadget()->hasPendingChanges());
    // Gamma's line keeps its place and Alpha's is added after it, with the size and time from the
    // file list but without that file's byte-order mark.
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), "/plugins/Gamma.so|3000|1700000002\r\n/plugins/Alpha.so|1000|1700000000\r\n");
    // The aumu line is gone, and the rest is still UTF-16 with its mark.
    EXPECT_EQ (engine.read ("au_x64.cache"), kyr::test::utf16le ("aufx;7;Acme;Verb;a;b;c;d;Acme Audio;Space Verb;x\r\n"));
    EXPECT_EQ (idsOf (right).size(), 4);
    EXPECT_TRUE (told.isEmpty()) << told.joinIntoString ("\n");

    // The first Apply emptied the pending sets, so this one finds nothing to do.
    press (gadget()->getApplyButton());
    EXPECT_EQ (gadget()->getStatus(), "No pending changes.");
}

// Moves one entry each way and back. Alpha starts out available and Gamma blacklisted, so each
// return trip has to cancel the pending change instead of adding the opposite one.
TEST_F (KyrrinWindowTest, MovingAnEntryBackClearsItFromBothSets)
{
    auto& left = gadget()->getAvailableList();
    auto& right = gadget()->getBlacklistedList();
    clickRow (left, "/plugins/Alpha.so");
    gadget()->moveToBlacklist();
    clickRow (right, "/plugins/Alpha.so");
    gadget()->moveToAvailable();
    EXPECT_FALSE (gadget()->hasPendingChanges());

    clickRow (right, "/plugins/Gamma.so");
    gadget()->moveToAvailable();
    EXPECT_EQ (gadget()->getPendingRestore(), juce::StringArray ({ "/plugins/Gamma.so" }));
    clickRow (left, "/plugins/Gamma.so");
    gadget()->moveToBlacklist();
    EXPECT_FALSE (gadget()->hasPendingChanges());
    EXPECT_TRUE (idsOf (right).contains ("/plugins/Gamma.so"));
}

// With the host running, Apply opens a dialog in place of writing. Its confirm button checks the
// host again: while it still runs the same dialog stays, and once it is absent the pending change
// is applied and the dialog closes.
TEST_F (KyrrinWindowTest, ApplyWhileTheHostRunsAsksToCloseItAndTryAgainApplies)
{
    clickRow (gadget()->getAvailableList(), "/plugins/Alpha.so");
    gadget()->moveToBlacklist();
    host = platform::ProcessPresence::running;
    press (gadget()->getApplyButton());
    auto* dialog = product->getRequestCloseSibeliusDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isShowing());
    EXPECT_EQ (dialog->getName(), "Close Sibelius");
    ov::test::writeSnapshot (dialog->createComponentSnapshot (dialog->getLocalBounds()), "kyrrin-close-host-dialog");

    press (dialog->getContent().confirmButton);
    // Gives the dialog time to close, so that finding it still there means something.
    ov::test::pumpFor (100);
    EXPECT_EQ (product->getRequestCloseSibeliusDialog(), dialog);
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), original["vst_filter_x64.cache"]);

    host = platform::ProcessPresence::absent;
    press (dialog->getContent().confirmButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getRequestCloseSibeliusDialog() == nullptr; }));
    EXPECT_EQ (gadget()->getStatus(), "Blacklist applied.");
    EXPECT_FALSE (gadget()->hasPendingChanges());
}

// Holds one restore and one blacklisting pending, then meets two obstacles: a host that is
// running, and one whose state is unknown. Both must leave the two sets as they were and show one
// message each.
TEST_F (KyrrinWindowTest, ARefusedOrUndecidedApplyKeepsThePendingChangesAndTellsTheUser)
{
    clickRow (gadget()->getBlacklistedList(), "/plugins/Gamma.so");
    gadget()->moveToAvailable();
    clickRow (gadget()->getAvailableList(), "/plugins/Alpha.so");
    gadget()->moveToBlacklist();
    const auto before = engine.snapshot();

    host = platform::ProcessPresence::running; // the host started after Apply's own check
    // Called directly to get past the check in onApplyRequested, so the refusal has to come from
    // the apply step itself.
    product->applyPendingChanges();
    EXPECT_EQ (gadget()->getStatus(), "Quit Sibelius before restoring plugins.");
    EXPECT_EQ (gadget()->getPendingRestore(), juce::StringArray ({ "/plugins/Gamma.so" }));
    EXPECT_EQ (gadget()->getPendingBlacklist(), juce::StringArray ({ "/plugins/Alpha.so" }));
    ASSERT_EQ (told.size(), 1);

    host = platform::ProcessPresence::unknown;
    product->onApplyRequested();
    // An unknown state is no ground for asking the user to close the host, so a message is shown
    // instead of that dialog.
    EXPECT_EQ (product->getRequestCloseSibeliusDialog(), nullptr);
    EXPECT_TRUE (gadget()->getStatus().contains ("Could not tell whether Sibelius is running"));
    EXPECT_EQ (told.size(), 2);
    EXPECT_TRUE (gadget()->hasPendingChanges());
    // The snapshot takes in subfolders, so this also shows that no backup was left behind by the
    // refused attempts.
    EXPECT_EQ (engine.snapshot(), before);
}

// Asks the X server for the real stacking and geometry, because the component tree alone does not
// tell which window covers which.
TEST_F (KyrrinWindowTest, TheExitQuestionStaysAboveAndClearOfAPanelOpenedAfterItAsTheServerStacksThem)
{
    const ov::test::ServerWindows server;
    ASSERT_TRUE (server.isOpen());
    clickRow (gadget()->getAvailableList(), "/plugins/Alpha.so");
    gadget()->moveToBlacklist();
    press (gadget()->getExitButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() != nullptr; }));
    auto& confirm = *product->getConfirmExitDialog();

    // The walking bass's panel opens now, as its menu entry opens it; then the scan lists' own
    // entry brings their window forward again.
    ov::test::ScopedTempHome home;
    // Built after the new HOME is set and destroyed before it is taken away.
    brd::Brindle brindle;
    brindle.openInterface ({});
    ASSERT_NE (brindle.getGadget(), nullptr);
    auto& bass = *brindle.getGadget();
    product->openInterface ({});

    // Windows are mapped and moved asynchronously; positions read before they settle could be out
    // of date.
    for (auto* window : std::initializer_list<juce::Component*> { &bass, gadget(), &confirm })
        ASSERT_TRUE (server.waitUntilSettled (*window)) << window->getName();
    // A higher index means nearer to the front.
    EXPECT_GT (server.stackingIndexOf (confirm), server.stackingIndexOf (bass)) << "the walking bass's panel hides the question";
    EXPECT_GT (server.stackingIndexOf (confirm), server.stackingIndexOf (*gadget())) << "the scan lists hide their question";
    EXPECT_FALSE (server.geometryOf (bass).intersects (server.geometryOf (*gadget())))
        << server.geometryOf (bass).toString() << " over the scan lists at " << server.geometryOf (*gadget()).toString();
    EXPECT_TRUE (server.screenArea().contains (server.geometryOf (bass)));
    ov::test::pumpFor (200); // painted, for the picture only
    ov::test::writeSnapshot (server.capture (server.screenArea()), "confirm-exit-over-panels.png");
}

// Follows one window through being opened twice, a cancelled exit, a confirmed exit and a
// reopening. The search text survives the closing, while the pending change is dropped without
// touching the filter file.
TEST_F (KyrrinWindowTest, ExitAsksWithPendingChangesAndClosingSavesTheSettings)
{
    gadget()->getSearchBox().setText ("a", juce::sendNotification);
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getState()["search"] == "a"; }));
    clickRow (gadget()->getAvailableList(), "/plugins/Alpha.so");
    gadget()->moveToBlacklist();

    // A second trigger brings the same window forward with its pending change.
    auto* first = gadget();
    product->openInterface ({});
    // The same pointer shows that the second trigger built no new window, which would have lost
    // the pending change.
    EXPECT_EQ (gadget(), first);
    EXPECT_TRUE (gadget()->hasPendingChanges());

    press (gadget()->getExitButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() != nullptr; }));
    auto* confirm = product->getConfirmExitDialog();
    EXPECT_EQ (confirm->getName(), "Confirm Exit");
    EXPECT_TRUE (gfx::isQuestion (*confirm)) << "kept above the panels opened after it";
    press (confirm->getContent().cancelButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() == nullptr; }));
    EXPECT_TRUE (gadget()->hasPendingChanges());

    gadget()->onClose(); // the frame's close button
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() != nullptr; }));
    press (product->getConfirmExitDialog()->getContent().confirmButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return gadget() == nullptr; }));
    // Confirming the exit discards the change: Alpha was not added to the filter file.
    EXPECT_EQ (engine.read ("vst_filter_x64.cache"), original["vst_filter_x64.cache"]);

    // Read from disk, so the setting is known to be saved before open() builds a new Kyrrin that
    // has to load it.
    const auto saved = juce::XmlDocument::parse (product->getTempFolder().getChildFile ("Kyrrin.xml"));
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("search"), "a");
    open();
    EXPECT_EQ (gadget()->getSearchBox().getText(), "a");
    EXPECT_FALSE (gadget()->hasPendingChanges());

    // Without pending changes Exit closes, once its click has returned.
    press (gadget()->getExitButton());
    EXPECT_TRUE (ov::test::runUntil ([this] { return gadget() == nullptr; }));
}

TEST_F (KyrrinWindowTest, AWindowClosedUnderAHeldButtonLosesNoLaterClick)
{
    // The rows of the left list, clicked one after another as a hand clicks, each select their own
    // plug-in: the first click after a window went away under the mouse counts too.
    const auto rowClicksEachCount = [this] (const char* after)
    {
        ASSERT_TRUE (ov::test::runUntil ([this] { return gadget()->isShowing(); }));
        auto& list = gadget()->getAvailableList();
        juce::StringArray clicked;
        for (const int row : { 1, 3 })
        {
            // Goes through the peer, not the row handler, because the mouse state left over from
            // the closed window is what this checks.
            ov::test::holdThroughPeer (list.getListBox(), list.getListBox().getRowPosition (row, true).getCentre());
            clicked.add (list.getRows()[(size_t) row].id);
            // Clicks add to the selection, so after the second one both ids must be there. A lost
            // click would leave the list one short and the wait would run out.
            ASSERT_TRUE (ov::test::runUntil ([&] { return list.getSelectedIds() == clicked; }))
                << "after " << after << ", the click on row " << row;
        }
        // Leaves the list unselected, so that no row stays marked once the helper is done.
        list.clearSelection();
    };

    // "Cancel and Exit" fires on the press; the window goes while the button is still held.
    ov::test::holdThroughPeer (gadget()->getExitButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return gadget() == nullptr; }));
    // Destroys the old product before open() builds the next, so the two do not overlap.
    product.reset();
    open();
    rowClicksEachCount ("Cancel and Exit");

    // The question's buttons fire on the press too, and the question goes while one is held.
    clickRow (gadget()->getAvailableList(), "/plugins/Alpha.so");
    gadget()->moveToBlacklist();
    ov::test::holdThroughPeer (gadget()->getExitButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() != nullptr; }));
    ov::test::holdThroughPeer (product->getConfirmExitDialog()->getContent().cancelButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() == nullptr; }));
    // Cancel only closed the question; Alpha is still waiting to be blacklisted.
    EXPECT_TRUE (gadget()->hasPendingChanges());
    rowClicksEachCount ("Cancel in \"Confirm Exit\"");
}

TEST_F (KyrrinWindowTest, NoPendingChangesIsSaidOnlyUntilAChangeIsPending)
{
    // Checks how long each status text lasts: "No pending changes." is cleared by the first move,
    // but "Blacklist applied." stays when another entry is moved.
    ov::test::holdThroughPeer (gadget()->getApplyButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return gadget()->getStatus() == "No pending changes."; }));

    // A row selected is no change yet.
    auto& list = gadget()->getAvailableList();
    ov::test::holdThroughPeer (list.getListBox(), list.getListBox().getRowPosition (0, true).getCentre());
    ASSERT_TRUE (ov::test::runUntil ([&] { return list.getSelectedIds().size() == 1; }));
    EXPECT_EQ (gadget()->getStatus(), "No pending changes.");

    ov::test::holdThroughPeer (gadget()->getToBlacklistButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return gadget()->hasPendingChanges(); }));
    EXPECT_EQ (gadget()->getStatus(), "");

    // What an Apply did stays said when more is moved.
    ov::test::holdThroughPeer (gadget()->getApplyButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return gadget()->getStatus() == "Blacklist applied."; }));
    // Alpha has left the list, so row 0 is now a different plug-in than in the first round.
    ov::test::holdThroughPeer (list.getListBox(), list.getListBox().getRowPosition (0, true).getCentre());
    ov::test::holdThroughPeer (gadget()->getToBlacklistButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return gadget()->hasPendingChanges(); }));
    EXPECT_EQ (gadget()->getStatus(), "Blacklist applied.");
}

TEST_F (KyrrinWindowTest, TheEmptySearchBoxShowsAPlaceholderThatCanBeRead)
{
    // The window as the kit shows it, in the kit's look: a white search box.
    ZelLookAndFeel kitLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&kitLook);
    // Runs on every way out of the test, a failed ASSERT included. The window has to go before the
    // look is unset, and kitLook, declared earlier, outlives this guard.
    const juce::ScopeGuard restoreLook { [this]
    {
        product.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    } };
    // The fixture opened its window before kitLook was set, so it is built again under the new
    // look.
    product.reset();
    open();
    auto& box = gadget()->getSearchBox();
    ASSERT_TRUE (box.isEmpty());
    juce::Component::unfocusAllComponents(); // the placeholder shows while the box has no focus
    const auto background = box.findColour (juce::TextEditor::backgroundColourId);
    // The strongest contrast of any pixel inside the box's border with its background (WCAG ratio).
    auto luminance = [] (juce::Colour c)
    {
        auto channel = [] (juce::uint8 v)
        {
            // Undoes the sRGB curve: 255 gives 1.0 and 0 gives 0.0, with a straight section for
            // the darkest values.
            const auto x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    };
    const auto image = box.createComponentSnapshot (box.getLocalBounds());
    // Leaves out 3 pixels on each side, so the border's colour cannot count as text.
    const auto inside = image.getBounds().reduced (3);
    // 1.0 is the ratio of a colour with itself, the lowest there is; black on white gives 1.05 /
    // 0.05 = 21.
    double strongest = 1.0;
    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
        {
            // The alpha is forced to full, so the pixel is compared by its colour values alone.
            const auto a = luminance (image.getPixelAt (x, y).withAlpha (1.0f)), b = luminance (background);
            strongest = std::max (strongest, (std::max (a, b) + 0.05) / (std::min (a, b) + 0.05));
        }
    ov::test::writeSnapshot (image, "kyrrin-search-placeholder");
    // 4.5 is the WCAG AA minimum for normal text. On white, a grey of 118 just passes at about
    // 4.54. The strongest pixel is used because smoothed glyph edges are paler than the text
    // colour.
    EXPECT_GE (strongest, 4.5);
}

TEST_F (KyrrinWindowTest, FolderAndRevealButtonsOpenTheFileBrowserOnExistingPaths)
{
    kyr::test::RecordingOpener opener;
    press (gadget()->getFolderButton());
    EXPECT_EQ (gadget()->getStatus(), "Opened PlogueEngine folder in Explorer/Finder.");
    EXPECT_EQ (opener.nextArguments(), juce::StringArray (engine.engineFolder().getFullPathName()));
    // Copied before the change, because setenv may invalidate what getenv returned.
    const juce::String path (std::getenv ("PATH"));
    ::setenv ("PATH", engine.home.path().getFullPathName().toRawUTF8(), 1); // no opener to be found
    press (gadget()->getFolderButton());
    ::setenv ("PATH", path.toRawUTF8(), 1);
    EXPECT_EQ (gadget()->getStatus(), "Could not open the PlogueEngine folder.");

    // A plug-in file that exists can be revealed; an AU entry or a missing file cannot.
    const auto plugin = opener.place().getChildFile ("VST dir/Real Synth.so");
    plugin.getParentDirectory().createDirectory();
    plugin.replaceWithText ("binary");
    // Replaces the whole file list. Beta still appears after the reopening, since vst_x64.cache
    // names it too.
    engine.write ("vstfilelist_x64.cache", (plugin.getFullPathName() + "|6|0\r\n").toStdString());
    // The window is closed and opened again so that the lists are read from the changed file.
    product->closeGadget();
    open();
    auto& list = gadget()->getAvailableList();
    list.getListBox().updateContent();
    std::map<juce::String, bool> enabled;
    // ListBox gives null for a row that is not on screen, so the cast result is tested before use.
    for (int row = 0; row < (int) list.getRows().size(); ++row)
        if (auto* reveal = dynamic_cast<PluginListWidget::RevealRowComponent*> (list.getListBox().getComponentForRowNumber (row)))
            enabled[list.getRows()[(size_t) row].id] = reveal->getButton().active;
    EXPECT_TRUE (enabled[plugin.getFullPathName()]);
    EXPECT_FALSE (enabled["/plugins/Beta.so"]);
    EXPECT_FALSE (enabled["Acme;Verb;aufx"]);
    for (int row = 0; row < (int) list.getRows().size(); ++row)
        if (list.getRows()[(size_t) row].id == plugin.getFullPathName())
            press (dynamic_cast<PluginListWidget::RevealRowComponent*> (list.getListBox().getComponentForRowNumber (row))->getButton());
    // The opener is given the folder that holds the plug-in, not the plug-in file.
    EXPECT_EQ (opener.nextArguments(), juce::StringArray (plugin.getParentDirectory().getFullPathName()));

    // With the folder gone, the button reports that, which differs from the text for a missing
    // opener.
    engine.engineFolder().deleteRecursively();
    press (gadget()->getFolderButton());
    EXPECT_EQ (gadget()->getStatus(), "PlogueEngine folder not found.");
}

// Tests the list widget alone, without a product or files. The counter goes up by one for setRows,
// for each click on a row and for each selectAll, so the totals also show calls that changed
// nothing.
TEST (KyrListWidget, ClicksSelectAllAndTheEmptyText)
{
    PluginListWidget list;
    list.setSize (360, 300);
    int changes = 0;
    list.onSelectionChanged = [&] { ++changes; };
    EXPECT_EQ (list.getSelectAllState(), ui::CheckBox::Unticked);
    list.setListKind (1);
    ov::test::writeSnapshot (list.createComponentSnapshot (list.getLocalBounds()), "kyrrin-list-empty");

    CatalogEntry a, b;
    a.id = a.name = "a";
    b.id = b.name = "b";
    // The second argument does not select "b": the first click on its row selects it and the next
    // one deselects it.
    list.setRows ({ a, b }, { "b" });
    EXPECT_EQ (changes, 1);
    list.listBoxItemClicked (1, ov::test::mouseAt (list, {}));
    EXPECT_EQ (list.getSelectAllState(), ui::CheckBox::Mixed);
    list.listBoxItemClicked (1, ov::test::mouseAt (list, {}));
    // One from setRows and two from the clicks.
    EXPECT_EQ (changes, 3);
    EXPECT_TRUE (list.getSelectedIds().isEmpty());
    list.selectAll (true);
    EXPECT_EQ (list.getSelectAllState(), ui::CheckBox::Ticked);
    EXPECT_EQ (list.getSelectedIds(), juce::StringArray ({ "a", "b" }));
    list.selectAll (false);
    EXPECT_EQ (list.getSelectAllState(), ui::CheckBox::Unticked);
    // Row 5 does not exist in a list of two, so the click is ignored and the count stays at 1 + 2
    // + 2 = 5.
    list.listBoxItemClicked (5, ov::test::mouseAt (list, {}));
    EXPECT_EQ (changes, 5);
}
