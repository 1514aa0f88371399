// The preferences window: what each button reports to its listener and when the rows reach the
// preferences file; and the product that opens, replaces and closes it.
#include "FakeLumivar.h"
#include "ProductUnderKit.h"
#include "TestSupport.h"
#include "../widgets/WidgetTestHelpers.h"

#include "products/lmv/curves/automation/AuTab.h"
#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/editor/shell/ConfigWin.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace
{
/** Records each event with the number of preference saves made before it. */
struct EventLog : lmv::ConfigWin::Listener
{
    // The product is held by reference, so it must outlive the log and the window the log owns.
    explicit EventLog (ov::test::FakeLumivar& p) : product (p) {}
    void onConfigWinEvent (int event) override
    {
        events.push_back (event);
        // The count is taken as the event arrives, so a 1 beside savedEvent shows that the write
        // had already happened.
        savesBefore.push_back (product.saves);
        // Closing destroys the window from within its own callback, so the window must not touch
        // its members after reporting the close. The tests wait for this null pointer as the sign
        // that it closed.
        if (event == lmv::ConfigWin::closeEvent)
            window.reset();
    }
    ov::test::FakeLumivar& product;
    std::unique_ptr<lmv::ConfigWin> window;
    std::vector<int> events, savesBefore;
};

// Runs one preferences window against a fake product whose preferences file lies in a temporary
// folder of its own, so tests cannot see each other's rows.
struct PreferencesWindow : ::testing::Test
{
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        // The tab list is reloaded before the window is built. A test that calls SetUp a second
        // time therefore gets a fresh list along with its new window.
        product.tabs.reload();
        log.window = std::make_unique<lmv::ConfigWin> (log, product);
        log.window->setSize (600, lmv::ConfigWin::contentHeight());
        log.window->setVisible (true);
    }
    // The folder is made by a member initialiser, so it exists and has to go even when SetUp
    // skipped the test.
    void TearDown() override { folder.deleteRecursively(); }

    // Valid only while the window is open: after a close event log.window is null.
    lmv::ConfigWin::Content& content() { return log.window->getContent(); }
    juce::TextEditor& firstLabel() { return content().getPreferencesGroup().getRow (0).getLabelEditor(); }
    // Reads the label from the preferences tree in memory; whether it also reached the file has to
    // be checked separately.
    juce::String savedFirstLabel()
    {
        return product.preferences.getAutomation().findTab ("automation", 0).getTree()[lmv::sid::tabLabel].toString();
    }

    // The order of these members matters: the product needs the folder for its file, and the log
    // needs the product. Destruction runs backwards, so an open window goes before the product it
    // refers to.
    juce::File folder = ov::test::makeUniqueTempFolder ("configwin");
    ov::test::FakeLumivar product { folder.getChildFile ("lmv-preferences.xml") };
    EventLog log { product };
};

TEST_F (PreferencesWindow, SaveWritesTheRowsThenReportsSavedThenClose)
{
    // The content is 180 px taller than the window, 840 against 660. The button's right edge is
    // 430 + 150 = 580, which leaves 20 px of the 600 set in SetUp.
    EXPECT_EQ (log.window->getHeight(), 660);
    EXPECT_EQ (content().getHeight(), 840);
    EXPECT_EQ (content().getSaveButton().getBounds(), juce::Rectangle<int> (430, 610, 150, 30));
    EXPECT_EQ (firstLabel().getText(), "MOD");
    firstLabel().setText ("WAH");
    ov::test::writeSnapshot (log.window->createComponentSnapshot (log.window->getLocalBounds()), "preferences-window.png");

    // triggerClick posts a message instead of clicking at once, so the message loop has to run
    // before anything can be checked.
    content().getSaveButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([&] { return log.window == nullptr; }));
    EXPECT_EQ (log.events, (std::vector<int> { lmv::ConfigWin::savedEvent, lmv::ConfigWin::closeEvent }));
    // One save before each event means that the write came ahead of the saved report and that
    // closing wrote nothing more.
    EXPECT_EQ (log.savesBefore, (std::vector<int> { 1, 1 }));
    EXPECT_EQ (savedFirstLabel(), "WAH");
    EXPECT_TRUE (product.preferencesFile.loadFileAsString().contains ("WAH"));
}

TEST_F (PreferencesWindow, AFailedWriteIsShownAndTheWindowStaysOpen)
{
    ASSERT_TRUE (product.preferencesFile.createDirectory()); // a folder where the file goes: the write fails
    // A deep copy is needed because a ValueTree is a handle to shared data: a plain copy would
    // change along with the original and the comparison below would prove nothing.
    const auto before = product.preferences.getTree().createCopy();
    juce::StringArray warnings;
    // Stands in for the dialog, so that the warning is recorded and answered with 0 instead of
    // waiting for a user.
    gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& text) { warnings.add (title + ": " + text); return 0; });
    firstLabel().setText ("WAH");
    ov::test::clickOnScreen (*log.window, content().getSaveButton().getScreenBounds().getCentre());
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! warnings.isEmpty(); }));
    // The answerer refers to the local warnings, so it is taken off once the warning has come.
    gfx::setDialogAnswerer (nullptr);

    EXPECT_TRUE (warnings[0].contains (product.preferencesFile.getFullPathName())) << warnings[0];
    ASSERT_NE (log.window, nullptr);
    EXPECT_TRUE (log.events.empty()) << "neither saved nor closed";
    EXPECT_EQ (firstLabel().getText(), "WAH") << "the typed rows stay for another try";
    // The failed write must leave no trace in memory either: the tab list and the preferences tree
    // both still hold the old label.
    EXPECT_EQ (product.tabs.getEntries().front().tabLabel, "MOD");
    EXPECT_TRUE (product.preferences.getTree().isEquivalentTo (before));
}

TEST_F (PreferencesWindow, CancelAndTheCloseButtonDiscardTheRows)
{
    const std::vector<std::pair<const char*, std::function<void (lmv::ConfigWin&)>>> ways {
        { "Cancel", [] (lmv::ConfigWin& w) { w.getContent().getCancelButton().triggerClick(); } },
        { "close button", [] (lmv::ConfigWin& w) { w.closeButtonPressed(); } },
    };
    for (const auto& [name, close] : ways)
    {
        SCOPED_TRACE (name);
        log.events.clear();
        // The first round uses the window from SetUp and closes it, so the second round has to
        // build another.
        if (log.window == nullptr)
            SetUp();
        firstLabel().setText ("WAH");
        close (*log.window);
        ASSERT_TRUE (ov::test::runUntil ([&] { return log.window == nullptr; }));
        EXPECT_EQ (log.events, std::vector<int> { lmv::ConfigWin::closeEvent });
        // The counter is not reset between the rounds, so 0 covers both ways of closing.
        EXPECT_EQ (product.saves, 0);
        EXPECT_EQ (product.tabs.getEntries().front().tabLabel, "MOD");
    }
}

TEST_F (PreferencesWindow, InfoReportsOnlyTheInformationEvent)
{
    content().getInfoButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! log.events.empty(); }));
    EXPECT_EQ (log.events, std::vector<int> { lmv::ConfigWin::infoEvent });
    EXPECT_NE (log.window, nullptr);
}

// Runs the preferences window inside the real product, to check what the window's events lead to
// there.
struct ProductPreferences : ::testing::Test
{
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
    }
    // The temporary home comes first so that it is in place before the next two members create the
    // product.
    ov::test::ScopedTempHome home;
    ov::test::ProductUnderKit kit;
    lmv::Lumivar& product = kit.create();
};

TEST_F (ProductPreferences, ReopeningShowsTheStoredRowsAndSaveReachesTheTabList)
{
    product.getAuTabSvc()->reload();
    product.openKeyEditor();
    ASSERT_NE (product.getKeyEditorWin(), nullptr);
    product.getKeyEditorWin()->getHub().getPreferencesButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([&] { return product.getConfigWin() != nullptr; }));
    EXPECT_FALSE (product.getKeyEditorWin()->isAlwaysOnTop()); // it must not cover the preferences
    // Nor may the pointer passing over it (the window system sends that whenever it likes) raise it.
    ov::test::sendMouse (*product.getKeyEditorWin(), { 100, 100 }, false);
    EXPECT_FALSE (product.getKeyEditorWin()->isAlwaysOnTop());
    // Good only until the next open command, which replaces the window; from there on the window
    // is fetched again.
    auto* first = product.getConfigWin();
    EXPECT_EQ (first->getBounds().getHeight(), 660);
    first->getContent().getPreferencesGroup().getRow (0).getLabelEditor().setText ("WAH");

    // Opens the preferences a second time while the first window holds an unsaved "WAH". The new
    // rows read "MOD" because they come from what is stored, not from the window replaced.
    product.handleEditorCommand (1);
    auto& rows = product.getConfigWin()->getContent().getPreferencesGroup();
    EXPECT_EQ (rows.getRow (0).getLabelEditor().getText(), "MOD");
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 2); // the key editor and one preferences window

    rows.getRow (0).getLabelEditor().setText ("WAH");
    product.getConfigWin()->getContent().getSaveButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([&] { return product.getConfigWin() == nullptr; }));
    // Closing the preferences gives the key editor back the always-on-top state it lost when they
    // opened.
    EXPECT_TRUE (product.getKeyEditorWin()->isAlwaysOnTop());
    // The saved label has to arrive in three places: the tab service, the tab bar of the open
    // editor and the preferences file.
    EXPECT_EQ (product.getAuTabSvc()->getEntries().front().tabLabel, "WAH");
    const auto& tabBar = product.getKeyEditorWin()->getHub().getAuToolbar().getTabs();
    ASSERT_FALSE (tabBar.empty());
    EXPECT_EQ (tabBar.front()->getLabel(), "WAH");
    EXPECT_TRUE (product.getPreferencesFolder().getChildFile ("lmv-preferences.xml").loadFileAsString().contains ("WAH"));
}

TEST_F (ProductPreferences, InfoShowsTheProductAndTheCloseCommandClosesTheWindow)
{
    juce::StringArray shown;
    gfx::setDialogAnswerer ([&] (const juce::String&, const juce::String& text) { shown.add (text); return 0; });
    product.handleEditorCommand (1);
    product.getConfigWin()->getContent().getInfoButton().triggerClick();
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! shown.isEmpty(); }));
    gfx::setDialogAnswerer (nullptr);
    EXPECT_TRUE (shown[0].contains ("Lumivar Studio")) << shown[0];
    EXPECT_TRUE (shown[0].contains ("2026.10.15")) << shown[0];
    EXPECT_NE (product.getConfigWin(), nullptr);

    // Message 2 closes the window that command 1 opened; asking for the information had left it
    // open.
    product.onAppMsg ({ 2 });
    EXPECT_TRUE (ov::test::runUntil ([&] { return product.getConfigWin() == nullptr; }));
}
} // namespace
