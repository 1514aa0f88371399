// The product in a kit linked over a real socket to the strict stand-in, which runs the host
// plug-in the kit installed: the panel opens from the menu with the score's parts, and its
// buttons, pressed with the mouse, build the parts, export their PDFs and the score's; the status
// line says what a run made, what failed and why.
#include "IvtScoreFixture.h"
#include "PeerMouse.h"
#include "ProductHost.h"

#include "products/ivt/IlseVarrowTool.h"

#include <functional>

namespace
{
class IvtEndToEnd : public ov::test::ProductHost
{
protected:
    IvtEndToEnd() : ProductHost ("IVT") {}

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test reaches a panel that
        // was not set up.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        folder = home.path().getChildFile ("scores");
        folder.createDirectory();
        // An empty text means the score opened; otherwise the message it returns appears in the
        // failure.
        ASSERT_EQ (host.openScoreFile (ivt::test::writeFullScore (folder)), "");
        // Replaces the launcher, so nothing opens on the desktop. Returning true tells the tool
        // that the path was opened.
        tool().setPathOpener ([this] (const juce::String& path)
        {
            opened.add (path);
            return true;
        });
    }

    ivt::IlseVarrowTool& tool() { return productAs<ivt::IlseVarrowTool>(); }

    void openFromMenu()
    {
        const auto run = host.clickMenu ("IV Automatic Parts Creator 2026.09.25");
        ASSERT_TRUE (run.ok()) << run.message;
        // The panel appears some time after the menu call returns. Each poll also handles what the
        // host has queued, and the wait lasts until the four parts are listed, since the rows are
        // clicked by index.
        ASSERT_TRUE (ov::test::runUntil ([this]
        {
            kit->processHostOutbox();
            return tool().getGadget() != nullptr && tool().getGadget()->isShowing() && tool().getScoreState().items().size() == 4;
        }));
    }

    /** Creates the first flute's part alone while the host refuses the given call of a member, and
        checks the part is kept but marked failed with what it lacks. */
    void createFlutePartRefusing (const juce::String& member, int call, const juce::String& lacks)
    {
        openFromMenu();
        ASSERT_FALSE (HasFatalFailure());
        // The rows start ticked, so these clicks untick all but row 0, the first flute.
        clickTickBoxes ({ 1, 2, 3 });
        ASSERT_TRUE (host.refuseCalls (member, { call }));
        runProcedure (tool().getGadget()->getCreatePartsButton());
        EXPECT_EQ (filesIn ("*.sib").joinIntoString (", "), "Flute.sib") << "the part is kept";
        // Finished with a mark means the part was processed and failed; the unticked rows were not
        // touched and stay Pending.
        EXPECT_EQ (partStates(), "Flute=Finished!, Flute=Pending, Piano=Pending, Violin I/II=Pending");
        EXPECT_EQ (statusLine(), "NOTHING EXPORTED / Failed: Flute. The part was saved without 1 item Sibelius refused to write: " + lacks);
    }

    /** Presses a button of the panel and waits for the procedure to end. */
    void runProcedure (GadgetButton& button)
    {
        // Finished says only that the procedure ended, also when it made nothing, so callers check
        // the status line and the rows for the outcome. Host messages are printed if it does not
        // end.
        ov::test::clickThroughPeer (button);
        ASSERT_TRUE (ov::test::runUntil ([this] { return tool().getScoreState().getStatus() == ivt::ExportStatus::Finished; }))
            << hostMessages().joinIntoString ("\n");
    }

    /** Clicks the tick box of each listed row, opening the drawer with "Options" first. */
    void clickTickBoxes (std::initializer_list<int> rows)
    {
        auto* panel = tool().getGadget();
        // The button is pressed only while the drawer is closed, so the helper can be called again
        // in the same test.
        if (! panel->isDrawerOpen())
            ov::test::clickThroughPeer (panel->getOptionsButton());
        // Being open is not enough: the drawer must also have reached its final bounds, because a
        // click goes to a position on screen and would miss a row that is still moving.
        ASSERT_TRUE (ov::test::runUntil ([panel]
        {
            auto* port = panel->getDrawerViewPort();
            return panel->isDrawerOpen() && port->drawer.getBounds() == port->getLocalBounds();
        }));
        // A click flips the box and does not set it, so a second call with the same rows restores
        // them.
        for (int row : rows)
            ov::test::clickThroughPeer (panel->getDrawer().getViewport().getList().getRow (row).getCheckBox());
    }

    // Joins title and detail; with nothing to report the result is just the separator.
    juce::String statusLine()
    {
        const auto& line = tool().getGadget()->getStatusInfo();
        return line.getTitle() + " / " + line.getDetail();
    }

    // Gives the rows in list order as name and status, with an exclamation mark for a failed part.
    // Two parts may share a name, so the position tells them apart.
    juce::String partStates()
    {
        juce::StringArray states;
        for (const auto& item : tool().getScoreState().items())
            states.add (item.getName() + "=" + ivt::ScoreState::toText (item.getStatus()) + (item.hasFailed() ? "!" : ""));
        return states.joinIntoString (", ");
    }

    juce::StringArray filesIn (const juce::String& pattern) const
    {
        juce::StringArray names;
        for (const auto& f : folder.getChildFile ("parts").findChildFiles (juce::File::findFiles, false, pattern))
            names.add (f.getFileName());
        // The order of a directory listing is not guaranteed, hence the sort. A space sorts before
        // a full stop, which puts Flute (2).sib ahead of Flute.sib.
        names.sort (false);
        return names;
    }

    // Holds the score; the tool puts what it makes in the subfolder parts.
    juce::File folder;
    // Paths given to the launcher, oldest first.
    juce::StringArray opened;
};
} // namespace

TEST_F (IvtEndToEnd, TheButtonsBuildThePartsAndExportThePdfs)
{
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    const auto templateFile = tool().getDefaultTemplateFile();
    EXPECT_TRUE (templateFile.existsAsFile()) << "the embedded template is written out";
    EXPECT_EQ (tool().getState()[ivt::ids::partTemplateFile].toString(), templateFile.getFullPathName());
    const auto stateFile = tool().getTempFolder().getChildFile (ivt::IlseVarrowTool::stateFileName);
    EXPECT_TRUE (stateFile.loadFileAsString().contains (templateFile.getFullPathName())) << "saved with the panel's opening";
    auto* panel = tool().getGadget();
    // There is no parts folder yet, so there is nothing to open; the same button is checked again
    // after the run.
    EXPECT_FALSE (panel->getOpenFolderButton().active);

    // Kept as text before the run, because building parts works on the host's score and must leave
    // the selection as it was.
    const auto selection = juce::JSON::toString (host.dumpScore()["selection"]);
    runProcedure (panel->getCreatePartsButton());
    EXPECT_EQ (partStates(), "Flute=Finished, Flute=Finished, Piano=Finished, Violin I/II=Finished");
    EXPECT_EQ (statusLine(), "EXPORT FINISHED / 4 parts made: Flute, Flute, Piano, Violin I/II.");
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()["selection"]), selection) << "the user's selection is back for the next tool";
    // The second part named Flute gets a number so that it does not overwrite the first, and the
    // slash in Violin I/II becomes an underscore, as a file name cannot hold it.
    EXPECT_EQ (filesIn ("*.sib").joinIntoString (", "), "Flute (2).sib, Flute.sib, Piano.sib, Violin I_II.sib");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
    EXPECT_TRUE (panel->getOpenFolderButton().active) << "the parts folder now exists";

    runProcedure (panel->getPartsPdfsButton());
    EXPECT_EQ (filesIn ("*.pdf").joinIntoString (", "), "Flute (2).pdf, Flute.pdf, Piano.pdf, Violin I_II.pdf");
    EXPECT_EQ (statusLine(), "EXPORT FINISHED / 4 PDFs made: Flute, Flute, Piano, Violin I/II.");

    // The score's PDF is awaited through the recorded path and not through the run's status, which
    // still reads Finished from the parts.
    ov::test::clickThroughPeer (panel->getScorePdfButton());
    const auto scorePdf = folder.getChildFile ("parts/Sonata.pdf").getFullPathName();
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! opened.isEmpty(); }));
    EXPECT_EQ (opened.joinIntoString ("|"), scorePdf) << "opened through the launcher";
    ov::test::clickThroughPeer (panel->getOpenFolderButton());
    EXPECT_EQ (opened[1], folder.getChildFile ("parts").getFullPathName());
}

TEST_F (IvtEndToEnd, AfterTheFullScoreIsClosedTheRunStopsAtTheHostsOneMessage)
{
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // Closed only after the panel has listed the parts, so the run starts with rows whose score is
    // gone.
    host.closeScore();
    runProcedure (tool().getGadget()->getCreatePartsButton());
    EXPECT_EQ (partStates(), "Flute=Finished!, Flute=Finished!, Piano=Finished!, Violin I/II=Finished!");
    // Comparing the joined text also proves that there was one message and not one for each of the
    // four parts.
    EXPECT_EQ (hostMessages().joinIntoString ("|"), "The score is closed: close and reopen this panel.");
    EXPECT_EQ (statusLine(), "NOTHING EXPORTED / Failed: Flute, Flute, Piano, Violin I/II. The score is closed: "
                             "close and reopen this panel.");
    EXPECT_FALSE (folder.getChildFile ("parts").exists());
    auto& panel = *tool().getGadget();
    ov::test::writeSnapshot (panel.createComponentSnapshot (panel.getLocalBounds()), "parts-creator-score-closed.png");
}

TEST_F (IvtEndToEnd, ATemplateThePartsCannotFollowStopsTheRunAtOneMessage)
{
    const auto tagged = ivt::test::writeTemplateWithTag (folder, "~[APC:MOVE_BAR_NUMBERS:1000000]");
    // Set before the panel opens, so that opening finds a chosen template and does not put the
    // default in its place.
    tool().getState().setProperty (ivt::ids::partTemplateFile, tagged.getFullPathName(), nullptr);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    runProcedure (tool().getGadget()->getCreatePartsButton());
    EXPECT_EQ (partStates(), "Flute=Finished!, Flute=Finished!, Piano=Finished!, Violin I/II=Finished!");
    EXPECT_EQ (hostMessages().size(), 1) << hostMessages().joinIntoString ("\n");
    EXPECT_TRUE (statusLine().startsWith ("NOTHING EXPORTED / Failed: Flute, Flute, Piano, Violin I/II. The template asks to move the bar numbers by 1000000 steps"))
        << statusLine();
    EXPECT_FALSE (folder.getChildFile ("parts").exists());
}

TEST_F (IvtEndToEnd, ARunThatCanMakeNothingSaysWhyWithoutAskingTheHost)
{
    const auto mine = folder.getChildFile ("Mine.sib");
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        GadgetButton& (ivt::IvtGadget::*button)() noexcept;
        juce::String why;
    };
    // The cases run in this order on one panel and build on each other. The template deleted in
    // the second is still missing in the third, yet the reason given there is the missing tick, so
    // ticks are checked before the template.
    const Case cases[] = {
        { "PDFs before any part is built", [] {}, &ivt::IvtGadget::getPartsPdfsButton, "No part has been built yet: press Create Parts first." },
        { "a chosen template deleted", [&] { ASSERT_TRUE (mine.deleteFile()); }, &ivt::IvtGadget::getCreatePartsButton, "Template not found: Mine.sib" },
        { "no part ticked", [this] { clickTickBoxes ({ 0, 1, 2, 3 }); }, &ivt::IvtGadget::getCreatePartsButton, "No part is ticked." },
    };
    ASSERT_TRUE (mine.replaceWithText ("{}"));
    tool().getState().setProperty (ivt::ids::partTemplateFile, mine.getFullPathName(), nullptr);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.arrange();
        runProcedure ((tool().getGadget()->*c.button)());
        EXPECT_EQ (statusLine(), "NOTHING EXPORTED / " + c.why);
        // Taking the marks out changes nothing when there are none, so equality means no part is
        // marked as failed.
        EXPECT_EQ (partStates().removeCharacters ("!"), partStates()) << "no part failed";
        EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
        EXPECT_FALSE (folder.getChildFile ("parts").exists());
    }

    // The why stays while it holds (another template changes nothing of it), and goes once the
    // user has changed what it named.
    const auto other = folder.getChildFile ("Other.sib");
    ASSERT_TRUE (other.replaceWithText ("{}"));
    // The new template exists, but the last run stopped for want of a tick, so the message must
    // stay.
    tool().getState().setProperty (ivt::ids::partTemplateFile, other.getFullPathName(), nullptr);
    EXPECT_EQ (statusLine(), "NOTHING EXPORTED / No part is ticked.");
    ov::test::clickThroughPeer (tool().getGadget()->getDrawer().getViewport().getList().getRow (2).getCheckBox());
    EXPECT_EQ (statusLine(), " / ") << "a part is ticked now";
}

TEST_F (IvtEndToEnd, PdfsOfSomePartsOnlyNameWhatWasMadeAndWhatFailedAndWhy)
{
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    clickTickBoxes ({ 1, 2, 3 });
    runProcedure (tool().getGadget()->getCreatePartsButton());
    // The second round of clicks ticks the three rows again, so PDFs are asked for four parts of
    // which one has been built.
    clickTickBoxes ({ 1, 2, 3 });
    runProcedure (tool().getGadget()->getPartsPdfsButton());
    EXPECT_EQ (filesIn ("*.pdf").joinIntoString (", "), "Flute.pdf");
    EXPECT_EQ (partStates(), "Flute=Finished, Flute=Finished!, Piano=Finished!, Violin I/II=Finished!");
    // The failed Flute is the second one. Three parts failed, but the reason names only the first
    // missing file.
    EXPECT_EQ (statusLine(), "EXPORT INCOMPLETE / Made: Flute. Failed: Flute, Piano, Violin I/II. The part has not been built yet: Flute (2).sib");
}

TEST_F (IvtEndToEnd, ADeletedDefaultTemplateIsWrittenAgainWhenPartsAreCreated)
{
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // Deleted while the panel is open, so it is the run, and not the opening, that has to write
    // the file again.
    ASSERT_TRUE (tool().getDefaultTemplateFile().deleteFile());
    runProcedure (tool().getGadget()->getCreatePartsButton());
    EXPECT_EQ (statusLine(), "EXPORT FINISHED / 4 parts made: Flute, Flute, Piano, Violin I/II.");
    EXPECT_TRUE (tool().getDefaultTemplateFile().existsAsFile());
}

TEST_F (IvtEndToEnd, ADeletedDefaultTemplateIsWrittenAgainOnTheNextOpening)
{
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    const auto templateFile = tool().getDefaultTemplateFile();
    ASSERT_TRUE (templateFile.deleteFile());
    const auto stateFile = tool().getTempFolder().getChildFile (ivt::IlseVarrowTool::stateFileName);
    // Removing the state file makes a save visible: if reopening wrote the state, the file would
    // be back.
    ASSERT_TRUE (stateFile.deleteFile());
    tool().createAndShowGadget();
    EXPECT_TRUE (templateFile.existsAsFile());
    EXPECT_EQ (tool().getState()[ivt::ids::partTemplateFile].toString(), templateFile.getFullPathName());
    EXPECT_FALSE (stateFile.existsAsFile()) << "the stored path did not change, so nothing is written";
}

TEST_F (IvtEndToEnd, AChosenTemplateIsKeptAndTheStateIsWrittenWhenTheKitStops)
{
    const auto mine = folder.getChildFile ("Mine.sib");
    ASSERT_TRUE (mine.replaceWithText ("{}"));
    tool().getState().setProperty (ivt::ids::partTemplateFile, mine.getFullPathName(), nullptr);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_EQ (tool().getState()[ivt::ids::partTemplateFile].toString(), mine.getFullPathName());
    const auto stateFile = tool().getTempFolder().getChildFile (ivt::IlseVarrowTool::stateFileName);
    EXPECT_FALSE (stateFile.existsAsFile()) << "nothing to write while the default template was not taken";
    // This destroys the kit and the tool with it, so the state file's path had to be fetched
    // before, and tool() must not be called afterwards.
    kit.reset();
    ASSERT_TRUE (stateFile.existsAsFile()) << "the panel was open when the kit stopped";
    EXPECT_TRUE (stateFile.loadFileAsString().contains (mine.getFullPathName()));
}

TEST_F (IvtEndToEnd, APartTheHostWroteOnlyInPartIsMarkedFailedWithWhatItLacks)
{
    // One refused item does not stop the run: the part is saved, and the status names the item and
    // its bar with the host's reason in brackets.
    createFlutePartRefusing ("Bar.AddTimeSignature", 2, // bar 3's 3/4
                             "the time signature 3/4 in bar 3 (cannot add a time signature here).");
}

// The part's own instrument refused: the template's staff took the music, and the part read as made.
TEST_F (IvtEndToEnd, APartWhoseInstrumentTheHostWouldNotCreateIsMarkedFailed)
{
    // With the other rows unticked, the first call is the one for the flute.
    createFlutePartRefusing ("Score.CreateInstrumentAtBottom", 1, "the instrument Flute (its music is on the staff of the template).");
}
