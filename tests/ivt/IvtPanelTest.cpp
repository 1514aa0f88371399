// The parts tool's panel and drawer on the desktop, driven with the mouse through their windows:
// which buttons are enabled when, "SELECT ALL", the rows and their buttons; and snapshots to look at.
#include "PeerMouse.h"
#include "RecordingSender.h"
#include "TestSupport.h"
#include "WindowSnapshot.h"

#include "products/ivt/IvtGadget.h"

#include <gtest/gtest.h>

namespace
{
using ivt::ExportStatus;

// Shows a real panel in its own desktop window for each test and clicks it through that window, so
// hit areas and enabling are checked together with what a click does. Tests change the score or
// the state tree, and the panel has to follow by itself. What comes out lands in three places:
// requests to the host in sender.sent, paths for the desktop in opened, and the Cancel and Create
// Parts callbacks in two counters. Tests that click in the drawer call listParts or decode a list
// of their own, then openDrawer, and stop if that failed.
class IvtPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This comes before anything is made. GoogleTest still calls TearDown after a skip, so
        // TearDown has to cope with a null panel and an empty folder path.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        folder = ov::test::makeUniqueTempFolder ("ivt-panel");
        // The path is there to be shown by name. Its folder is expected not to exist, which the
        // start folder test relies on when it falls through to the documents folder.
        state.setProperty (ivt::ids::partTemplateFile, "/templates/Orchestra parts.sib", nullptr);
        // The opener stands in for the desktop: it records the path and returns true, as if the
        // file had been opened, so no outside program starts.
        panel = std::make_unique<ivt::IvtGadget> (state, score, sender, [this] (const juce::String& path)
        {
            opened.add (path);
            return true;
        });
        panel->onCancel = [this] { ++cancels; };
        panel->onCreateParts = [this] { ++creates; };
        // Without a native window there is no peer to send mouse events through. Style flags of 0
        // ask for no title bar or other window decoration.
        panel->addToDesktop (0);
        panel->setTopLeftPosition (40, 50);
        panel->setVisible (true);
    }

    void TearDown() override
    {
        // The panel and its window go first, so no live component is left looking at files while
        // the folder is deleted.
        panel.reset();
        folder.deleteRecursively();
    }

    /** A saved score with parts "Flute", "Oboe" and "Horn"; their part files are not made. */
    void listParts()
    {
        // The score file has to exist on disk, because a parts folder is worked out only for a
        // score that exists. The parts folder itself is left unmade, so tests can check the
        // disabled buttons first.
        scoreFile = folder.getChildFile ("Score.sib");
        scoreFile.replaceWithText ("{}");
        const auto parts = folder.getChildFile ("parts").getFullPathName();
        // Paths go through JSON::toString to be quoted and escaped; a backslash in a path pasted
        // in raw would break the JSON.
        score.decodePartList (juce::JSON::parse ("{\"scoreFile\": " + juce::JSON::toString (scoreFile.getFullPathName())
                                                  + ", \"partList\": [{\"partIndex\": 0, \"name\": \"Flute\", \"sibFile\": " + juce::JSON::toString (parts + "/Flute.sib")
                                                  + "}, {\"partIndex\": 1, \"name\": \"Oboe\", \"sibFile\": " + juce::JSON::toString (parts + "/Oboe.sib")
                                                  + "}, {\"partIndex\": 2, \"name\": \"Horn\", \"sibFile\": " + juce::JSON::toString (parts + "/Horn.sib") + "}]}"));
    }

    void openDrawer()
    {
        // An ASSERT in a helper returns from the helper alone, not from the test. Callers
        // therefore check HasFatalFailure before they touch the drawer.
        ov::test::clickThroughPeer (panel->getOptionsButton());
        ASSERT_TRUE (ov::test::runUntil ([this]
        {
            // Waits for the open flag and also for the drawer to fill its view port, so that
            // positions read for later clicks are the final ones.
            auto* port = panel->getDrawerViewPort();
            return panel->isDrawerOpen() && port->drawer.getBounds() == port->getLocalBounds();
        }));
    }

    // The index is the row in the list. It equals the partIndex here because the lists number
    // their parts from 0 in order. Rows can be read before the drawer is opened, as the snapshot
    // test does.
    ivt::PartItemWidget& row (int i) { return panel->getDrawer().getViewport().getList().getRow (i); }

    juce::Image render (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

    /** The panel with its open drawer, as they stand side by side on the screen. */
    juce::Image renderWithDrawer() { return ov::test::snapshotSideBySide (*panel, *panel->getDrawerViewPort()); }

    juce::File folder, scoreFile;
    juce::ValueTree state { ivt::ids::IVT_STATE };
    ivt::ScoreState score;
    ov::test::RecordingSender sender;
    // Collects over the whole test and is not cleared between clicks, so expected sizes and joined
    // texts count every opening so far.
    juce::StringArray opened;
    int cancels = 0, creates = 0;
    // Declared last, so that even without TearDown it would be destroyed before the state, score
    // and sender it was built with.
    std::unique_ptr<ivt::IvtGadget> panel;
};
} // namespace

TEST_F (IvtPanel, TheFrameAndItsControlsSitWhereTheyShould)
{
    EXPECT_EQ (panel->getBodyBounds().getWidth(), 300);
    EXPECT_EQ (panel->getBodyBounds().getHeight(), 340);
    // The controls are measured from the inner area, not from the window, so the checks hold
    // wherever the body lies inside the component.
    const auto inner = panel->getBodyInnerArea().toNearestInt();
    EXPECT_EQ (panel->getTemplateSelector().getBounds(), juce::Rectangle<int> (inner.getX() + 10, inner.getY() + 100, inner.getWidth() - 20, 30));
    EXPECT_EQ (panel->getCreatePartsButton().getBounds(), juce::Rectangle<int> (inner.getX() + 10, inner.getY() + 170, 110, 100));
    EXPECT_EQ (panel->getScorePdfButton().getBounds(), juce::Rectangle<int> (inner.getRight() - 110, inner.getY() + 215, 100, 35));
    EXPECT_EQ (panel->getOpenFolderButton().getBounds(), juce::Rectangle<int> (inner.getX() + 10, inner.getBottom() - 30, 110, 30));
    // The right edge lies 12 + 35 = 47 pixels in from the body's right, which is 253 from its left
    // at a width of 300. The status text then ends 8 pixels before the button.
    EXPECT_EQ (panel->getCancelButton().getRight(), panel->getBodyBounds().getRight() - 12 - 35);
    EXPECT_EQ (panel->getStatusInfo().getRight(), panel->getCancelButton().getX() - 8);
    EXPECT_EQ (panel->getTemplateSelector().getShownName(), "Orchestra parts.sib");
}

TEST_F (IvtPanel, OpenFolderIsEnabledOnlyWhileThePartsFolderExists)
{
    auto& openFolder = panel->getOpenFolderButton();
    EXPECT_FALSE (openFolder.active) << "no part list yet";
    listParts();
    EXPECT_FALSE (openFolder.active) << "a saved score without its parts folder";
    // A real click on the greyed button shows that it is inert and doesn't merely look disabled.
    ov::test::clickThroughPeer (openFolder);
    EXPECT_TRUE (opened.isEmpty());
    ASSERT_TRUE (folder.getChildFile ("parts").createDirectory());
    score.getTree().setProperty (ivt::ids::currentPartIndex, 0, nullptr);
    // Making the folder on disk tells the panel nothing; it takes a change in the score to look
    // again. The part list is empty this time, so the button depends on the folder and not on
    // there being parts.
    score.decodePartList (juce::JSON::parse ("{\"scoreFile\": " + juce::JSON::toString (scoreFile.getFullPathName()) + ", \"partList\": []}"));
    EXPECT_TRUE (openFolder.active);
    ov::test::clickThroughPeer (openFolder);
    // Comparing the joined text checks path and count at once: a second opening would add "|" and
    // another path.
    EXPECT_EQ (opened.joinIntoString ("|"), folder.getChildFile ("parts").getFullPathName());
}

TEST_F (IvtPanel, CancelIsEnabledExactlyWhileTheProcedureRuns)
{
    auto& cancel = panel->getCancelButton();
    // InProgress comes twice: once after Pending and once after Finished, so the button must also
    // come back on for a second run. Ending on it leaves Cancel enabled for the click below.
    for (const auto status : { ExportStatus::Pending, ExportStatus::InProgress, ExportStatus::Finished, ExportStatus::InProgress })
    {
        score.setStatus (status);
        EXPECT_EQ (cancel.active, status == ExportStatus::InProgress) << ivt::ScoreState::toText (status);
    }
    ov::test::clickThroughPeer (cancel);
    EXPECT_EQ (cancels, 1);
    score.setStatus (ExportStatus::Finished);
    ov::test::clickThroughPeer (cancel);
    EXPECT_EQ (cancels, 1) << "a disabled Cancel does nothing";
    // Only the callback is counted; no procedure is attached, so the status stays Finished.
    ov::test::clickThroughPeer (panel->getCreatePartsButton());
    EXPECT_EQ (creates, 1);
}

TEST_F (IvtPanel, SelectAllShowsAllSomeOrNoneTickedAndTicksOrUnticksEveryPart)
{
    listParts();
    openDrawer();
    ASSERT_FALSE (HasFatalFailure());
    auto& box = panel->getDrawer().getCheckBox();
    // Freshly listed parts start ticked, so three of three show as Ticked.
    EXPECT_EQ (box.getState(), ui::CheckBox::Ticked);
    // The click lands on the name, not on the check box, so it shows that the name toggles the
    // part too. The point is given relative to the row.
    ov::test::clickThroughPeer (row (1), row (1).getNameArea().getPosition() + juce::Point<int> (15, 7));
    EXPECT_FALSE (score.itemOf (1).isSelected());
    EXPECT_EQ (box.getState(), ui::CheckBox::Mixed);
    // Greyed (0xff666666), and lighter while the pointer is over it: 255 - (255 - 0x66) / 1.4.
    EXPECT_EQ (row (1).getRowColour(), juce::Colour (0xff929292));
    // From Mixed, a click ticks everything: two ticked parts become three. Only from fully ticked
    // does the next click untick them all.
    ov::test::clickThroughPeer (box);
    EXPECT_EQ (score.tickedCount(), 3);
    EXPECT_EQ (box.getState(), ui::CheckBox::Ticked);
    // The text beside the box has to act as the box does, so this click goes to the drawer at the
    // centre of the text area.
    ov::test::clickThroughPeer (panel->getDrawer(), panel->getDrawer().getSelectAllTextArea().getCentre());
    EXPECT_EQ (score.tickedCount(), 0);
    EXPECT_EQ (box.getState(), ui::CheckBox::Unticked);
    ov::test::clickThroughPeer (row (2).getCheckBox());
    EXPECT_TRUE (score.itemOf (2).isSelected());
    EXPECT_EQ (box.getState(), ui::CheckBox::Mixed);
}

TEST_F (IvtPanel, SibAndPdfAreEnabledByThePartsFilesAndOpenThem)
{
    listParts();
    openDrawer();
    ASSERT_FALSE (HasFatalFailure());
    auto& flute = row (0);
    EXPECT_FALSE (flute.getSibButton().active);
    EXPECT_FALSE (flute.getPdfButton().active);
    const auto parts = folder.getChildFile ("parts");
    ASSERT_TRUE (parts.createDirectory());
    parts.getChildFile ("Flute.sib").replaceWithText ("{}");
    // Writing the file alone changes no button. The row checks the disk again when its part's
    // status changes, so the file must be there before this line.
    score.itemOf (0).setStatus (ExportStatus::Finished);
    EXPECT_TRUE (flute.getSibButton().active) << "the status change after a build looks again";
    EXPECT_FALSE (flute.getPdfButton().active);
    ov::test::clickThroughPeer (flute.getSibButton());
    // The .sib goes to the host as a request, whereas the PDF further down goes to the opener.
    // This is an ASSERT because the next lines index sent[0].
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "openPart");
    EXPECT_EQ (sender.sent[0].json(), R"({"partIndex": 0, "mode": "Sib"})");

    parts.getChildFile ("Flute.pdf").replaceWithText ("%PDF-1.4");
    // Pending differs from the Finished set above, so the row sees a change and looks for files
    // again. The part list names only the .sib; the PDF is found under the same base name beside
    // it.
    score.itemOf (0).setStatus (ExportStatus::Pending);
    EXPECT_TRUE (flute.getPdfButton().active);
    ov::test::clickThroughPeer (flute.getPdfButton());
    EXPECT_EQ (opened.joinIntoString ("|"), parts.getChildFile ("Flute.pdf").getFullPathName());
    // No status change follows the deletion, so the click itself has to find the file gone.
    parts.getChildFile ("Flute.pdf").deleteFile();
    ov::test::clickThroughPeer (flute.getPdfButton());
    EXPECT_EQ (opened.size(), 1) << "a PDF deleted meanwhile opens nothing";
}

TEST_F (IvtPanel, ALongPartListScrollsInTheDrawerWithRowsOf25Pixels)
{
    juce::StringArray parts;
    for (int i = 0; i < 30; ++i)
        parts.add (R"({"partIndex": )" + juce::String (i) + R"(, "name": "Part )" + juce::String (i + 1) + "\"}");
    score.decodePartList (juce::JSON::parse ("{\"partList\": [" + parts.joinIntoString (", ") + "]}"));
    openDrawer();
    ASSERT_FALSE (HasFatalFailure());
    auto& viewport = panel->getDrawer().getViewport();
    auto& list = viewport.getList();
    ASSERT_EQ (list.getNumRows(), 30);
    // 30 rows of 25 pixels make 750, and the last one, row 29, starts at 29 * 25 = 725.
    EXPECT_EQ (list.getHeight(), 750);
    EXPECT_EQ (list.getRow (29).getBounds(), juce::Rectangle<int> (0, 725, list.getWidth(), 25));
    EXPECT_TRUE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
    // The list is as wide as what the vertical bar leaves visible. If it kept the full width, a
    // horizontal bar would be needed as well.
    EXPECT_EQ (list.getWidth(), viewport.getMaximumVisibleWidth());
}

TEST_F (IvtPanel, TheTemplateChooserTakesOnlyAFileThatStillExists)
{
    auto& selector = panel->getTemplateSelector();
    // A path can vanish between choosing and applying; the template set earlier must then survive
    // unchanged.
    selector.applyChosenFile (folder.getChildFile ("gone.sib"));
    EXPECT_EQ (state[ivt::ids::partTemplateFile].toString(), "/templates/Orchestra parts.sib");
    const auto chosen = folder.getChildFile ("Mine.sib");
    chosen.replaceWithText ("{}");
    selector.applyChosenFile (chosen);
    EXPECT_EQ (state[ivt::ids::partTemplateFile].toString(), chosen.getFullPathName());
    EXPECT_EQ (selector.getShownName(), "Mine.sib");
}

TEST_F (IvtPanel, TheTemplateChooserOpensBesideTheTemplateElseBesideTheScore)
{
    // Never in the kit's working folder: the template's folder, else the score's, else the documents.
    auto& selector = panel->getTemplateSelector();
    EXPECT_EQ (selector.getStartFolder(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)) << "no such template folder, no score";
    listParts();
    EXPECT_EQ (selector.getStartFolder(), folder) << "the score's folder";
    const auto templates = folder.getChildFile ("templates");
    ASSERT_TRUE (templates.createDirectory());
    const auto chosen = templates.getChildFile ("Strings.sib");
    ASSERT_TRUE (chosen.replaceWithText ("{}"));
    // The score's folder still exists at this point, so this shows that the template's folder
    // takes precedence over it.
    selector.applyChosenFile (chosen);
    EXPECT_EQ (selector.getStartFolder(), templates) << "the template's folder";
}

TEST_F (IvtPanel, SnapshotsDuringARunWithAFailedPartAfterItAndWithTheDrawerOpen)
{
    listParts();
    score.setStatus (ExportStatus::InProgress);
    score.itemOf (0).setStatus (ExportStatus::Finished);
    // Failure is a flag beside the status: the part is Finished and failed at once, and the LED
    // must show the failure.
    score.itemOf (0).setFailed (true);
    score.itemOf (1).setStatus (ExportStatus::InProgress);
    score.setCurrentPartIndex (1);
    // Oboe is the second of three ticked parts, hence 2/3.
    EXPECT_EQ (panel->getStatusInfo().getDetail(), "(2/3) Oboe");
    EXPECT_EQ (row (0).getLed().getState(), 3) << "red for the failed part";
    EXPECT_EQ (row (1).getLed().getState(), 2);
    EXPECT_EQ (row (2).getLed().getState(), 0);
    ov::test::writeSnapshot (render (*panel), "widgets_ivt_panel.png");
    score.itemOf (1).setStatus (ExportStatus::Finished);
    score.setMessage ("Could not save the part file: /home/someone/Scores/Symphony No. 3/parts/Oboe.sib");
    score.setStatus (ExportStatus::Finished);
    EXPECT_EQ (panel->getStatusInfo().getTitle(), "EXPORT INCOMPLETE");
    // Horn was never reached and stays Pending, so it appears neither as made nor as failed.
    EXPECT_EQ (panel->getStatusInfo().getDetail(), "Made: Oboe. Failed: Flute. " + score.getMessage());
    ov::test::writeSnapshot (render (*panel), "widgets_ivt_panel_failed.png");
    // Unticked before the drawer opens, so the picture has a greyed row and a partly ticked
    // "SELECT ALL".
    score.itemOf (2).setSelected (false);
    openDrawer();
    ASSERT_FALSE (HasFatalFailure());
    ov::test::writeSnapshot (renderWithDrawer(), "widgets_ivt_panel_drawer.png");
}
