// The MIDI transfer panel opened from the host's Plug-ins menu and used with the mouse, against
// the stand-in running the product's host plug-in over a real socket.
#include "DravikHost.h"
#include "MidiOracle.h"
#include "PeerMouse.h"

#include "products/dvk/Dravik.h"

namespace
{
using ov::test::runUntil;

class DravikPanelEndToEnd : public ov::test::DravikHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    dvk::Dravik& dravik() { return productAs<dvk::Dravik>(); }

    void openFromMenu()
    {
        const auto run = host.clickMenu ("Dravik 2026.09.25");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (runUntil ([this]
        {
            kit->processHostOutbox();
            return dravik().getGadget() != nullptr && dravik().getGadget()->isShowing();
        }));
    }

    /** Presses and releases at a point of a component of the panel, through the panel's window. */
    void clickPanel (juce::Component& target, juce::Point<int> local)
    {
        ov::test::clickThroughPeer (target, local);
    }

    /** The main button's disc. */
    void pressMainButton() { clickPanel (dravik().getGadget()->getMainButton(), { 60, 60 }); }

    ov::test::MidiOracle oracle;
};
} // namespace

TEST_F (DravikPanelEndToEnd, FetchDropPasteAndCloseFromThePanel)
{
    openFromMenu();
    pressMainButton();
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 2) << "yellow while the fetch is out";
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget()->getChipContainer().getExportChip().isVisible(); }));
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 1);
    EXPECT_EQ (dravik().getState().getExportChipContent()["staffList"].size(), 2);
    EXPECT_TRUE (dravik().getGadget()->getChipContainer().hasPreview());

    // A file dropped in Export mode is imported, and being alone it is watched.
    const auto file = oracle.write ("drop.mid", ov::test::MidiOracle::file (1, 480, { ov::test::MidiOracle::note (1, 60, 90, 0, 480) }));
    auto& chips = dravik().getGadget()->getChipContainer();
    ASSERT_TRUE (chips.isInterestedInFileDrag ({ file.getFullPathName() }));
    chips.filesDropped ({ file.getFullPathName() }, 60, 30);
    EXPECT_EQ (dravik().getState().getTransferMode(), dvk::TransferMode::Import);
    EXPECT_TRUE (dravik().getGadget()->getChipContainer().getImportChip().isVisible());
    EXPECT_TRUE (dravik().getGadget()->getFileWatcher().isWatching());
    EXPECT_TRUE (dravik().getState().getExportChipContent().isVoid());

    pressMainButton();
    ASSERT_TRUE (runUntil ([&] { return notesOf (2).contains ("5@0+256:60 v1"); })) << notesOf (2).joinIntoString ("|");

    auto* panel = dravik().getGadget();
    clickPanel (*panel, panel->getCloseButtonBounds().getCentre());
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget() == nullptr; }));
    const auto saved = juce::ValueTree::fromXml (dravik().getTempFolder().getChildFile ("Dravik.xml").loadFileAsString());
    EXPECT_EQ (saved[dvk::State::transferMode].toString(), "Import");
    EXPECT_EQ (saved[dvk::State::importFileToWatch].toString(), file.getFullPathName());
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("|");
}

TEST_F (DravikPanelEndToEnd, AReopenedPanelShowsTheLastChipAgain)
{
    openFromMenu();
    clickPanel (dravik().getGadget()->getFullScoreButton(), { 40, 10 });
    ASSERT_TRUE (runUntil ([&] { return dravik().getState().getExportChipContent()["staffList"].size() == 4; }));
    auto* panel = dravik().getGadget();
    clickPanel (*panel, panel->getCloseButtonBounds().getCentre());
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget() == nullptr; }));
    openFromMenu();
    EXPECT_TRUE (dravik().getGadget()->getChipContainer().getExportChip().isVisible());
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 1);

    // A fetch started in Import mode switches to Export first, so the waiting light stays yellow.
    dravik().getState().setTransferMode (dvk::TransferMode::Import);
    dravik().fetchMidi();
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 2);
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget()->getLed().getState() == 1; }));
}
