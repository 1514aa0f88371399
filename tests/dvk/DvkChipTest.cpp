// The chip container: dragging the export chip out (the file it writes and where), and which
// dropped files it takes. The drag to another application itself is the window system's; it is
// recorded here instead of started.
#include "DvkPanelFixture.h"
#include "JsonShape.h"
#include "MidiOracle.h"
#include "NamedPipe.h"
#include "ShownMessages.h"

#include <sys/stat.h>

namespace
{
using ov::test::runUntil;

// Opens the panel with an export chip and records its drags and drops in two lists, so a test can
// play mouse events and then check what would have been handed on. Tests that build their own
// state start from this one.
class DvkChips : public ov::test::DvkPanelFixture
{
protected:
    void SetUp() override
    {
        DvkPanelFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the code
        // below would go on and use a panel that cannot be opened.
        if (IsSkipped())
            return;
        // The content has to be in the state before the panel opens, because the wait below
        // expects the export chip to show.
        state.setExportChipContent (ov::test::onePayload (62, 512));
        openPanel();
        // Replacing this callback keeps the test from starting a real system drag, which would
        // need another application.
        chips().getExportChip().startExternalDrag = [this] (const juce::File& file) { dragged.add (file); };
        chips().onFilesDropped = [this] (const juce::Array<juce::File>& files) { dropped.add (files); };
        ASSERT_TRUE (runUntil ([&] { return chips().getExportChip().isShowing(); }));
    }

    dvk::ChipContainerWidget& chips() { return panel->getChipContainer(); }

    /** Presses on the chip and moves the mouse by the distance, without releasing. */
    void dragChipBy (int distance)
    {
        auto& chip = chips().getExportChip();
        const auto from = chip.getLocalBounds().getCentre();
        // The first event presses the button at the centre; the second has it still down at
        // another place, which makes it a drag.
        send (chip, from, juce::ModifierKeys::leftButtonModifier);
        send (chip, from.translated (distance, 0), juce::ModifierKeys::leftButtonModifier);
    }

    // No modifiers means that the button is up, which ends the press begun by dragChipBy.
    void releaseChip() { send (chips().getExportChip(), chips().getExportChip().getLocalBounds().getCentre(), {}); }

    static juce::File dragFile() { return dvk::ChipContainerWidget::dragFileFolder().getChildFile ("ZEL_Dravik_clip.mid"); }

    juce::Array<juce::File> dragged;
    juce::Array<juce::Array<juce::File>> dropped;
    ov::test::MidiOracle oracle;
};
} // namespace

TEST_F (DvkChips, ADragStartsOnlyAfterEightPixelsAndWritesTheFileInThePrivateFolder)
{
    dragChipBy (7);
    EXPECT_TRUE (dragged.isEmpty()) << "7 pixels are not a drag yet";
    EXPECT_FALSE (dragFile().exists());
    // The release ends the first press; otherwise the next movement would belong to it and not be
    // measured from a new start.
    releaseChip();

    dragChipBy (8);
    ASSERT_EQ (dragged.size(), 1);
    EXPECT_EQ (dragged[0], dragFile());
    EXPECT_EQ (chips().getDragFile(), dragFile());
    struct stat info {};
    ASSERT_EQ (::stat (dvk::ChipContainerWidget::dragFileFolder().getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits that stat also returns; 0700 leaves read, write and search
    // to the owner alone.
    EXPECT_EQ (info.st_mode & 0777, 0700u) << "the folder is the user's alone";
    EXPECT_TRUE (dvk::ChipContainerWidget::dragFileFolder().isAChildOf (home.path())) << "not the shared temporary folder";

    // The button is still held after the eight pixels, so this further movement must not start a
    // second drag.
    send (chips().getExportChip(), chips().getExportChip().getLocalBounds().getCentre().translated (30, 5), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (dragged.size(), 1) << "one drag per press";
    releaseChip();

    // The file is read back by a separate parser. Its second track must hold one note-on, the
    // pitch 62 that SetUp put into the chip.
    const auto parsed = oracle.read (dragFile());
    ASSERT_EQ (parsed["tracks"].size(), 2) << juce::JSON::toString (parsed);
    juce::StringArray noteOns;
    for (const auto& event : ov::test::elementsOf (parsed["tracks"][1]))
        if (event["type"].toString() == "noteOn")
            noteOns.add (event["noteNumber"].toString());
    EXPECT_EQ (noteOns.joinIntoString (","), "62");
}

TEST_F (DvkChips, WithoutExportContentNoChipShowsAndNoDragFileIsWritten)
{
    state.setExportChipContent ({});
    // The panel is already showing a chip, so the refresh has to hide it, and prepareDragFile must
    // fail instead of writing an empty file.
    chips().refreshFromState();
    EXPECT_FALSE (chips().getExportChip().isVisible());
    EXPECT_FALSE (chips().prepareDragFile().wasOk());
    EXPECT_FALSE (dragFile().exists());
}

TEST_F (DvkChips, APlantedLinkInPlaceOfThePrivateFolderIsRefused)
{
    const auto elsewhere = ov::test::makeUniqueTempFolder ("dvk-elsewhere");
    const auto folder = dvk::ChipContainerWidget::dragFileFolder();
    // Only the parent is created, so that the link can take the folder's own place. It leads to an
    // existing folder, so a plain test for a directory would accept it.
    ASSERT_TRUE (folder.getParentDirectory().createDirectory());
    ASSERT_TRUE (elsewhere.createSymbolicLink (folder, true));
    EXPECT_FALSE (chips().prepareDragFile().wasOk());
    EXPECT_FALSE (elsewhere.getChildFile ("ZEL_Dravik_clip.mid").exists());
    elsewhere.deleteRecursively();
}

TEST_F (DvkChips, OnlyExistingMidiFilesAreTakenAndTheOwnDragFileIsRefused)
{
    const auto folder = oracle.folder();
    for (const auto* name : { "UPPER.MID", "long.midi", "notes.txt" })
        folder.getChildFile (name).replaceWithText ("x");
    folder.getChildFile ("folder.mid").createDirectory();
    // Opening a pipe for reading can block until a writer comes, so the filter has to tell it from
    // a regular file without opening it.
    const ov::test::NamedPipe pipe (folder.getChildFile ("pipe.mid"));
    ASSERT_TRUE (pipe.made);
    const auto path = [&] (const char* name) { return folder.getChildFile (name).getFullPathName(); };

    // Extensions match in any case, and a mixed drop keeps just its MIDI files: "notes.txt" with
    // "long.midi" gives "long.midi". A folder, a pipe, a missing file and a relative path are
    // refused in spite of their ".mid" names.
    const struct
    {
        juce::StringArray files;
        bool interested;
        const char* taken;
    } cases[] = {
        { { path ("UPPER.MID") }, true, "UPPER.MID" },
        { { path ("notes.txt"), path ("long.midi") }, true, "long.midi" },
        { { path ("folder.mid") }, false, "" },
        { { path ("pipe.mid") }, false, "" },
        { { path ("notes.txt") }, false, "" },
        { { path ("gone.mid") }, false, "" },
        { { "relative/UPPER.MID" }, false, "" },
    };
    for (const auto& c : cases)
    {
        dropped.clear();
        EXPECT_EQ (chips().isInterestedInFileDrag (c.files), c.interested) << c.files.joinIntoString (";");
        // Called even when the drag was of no interest, so filesDropped has to filter for itself.
        chips().filesDropped (c.files, 0, 0);
        juce::StringArray names;
        for (const auto& drop : dropped)
            for (const auto& file : drop)
                names.add (file.getFileName());
        EXPECT_EQ (names.joinIntoString (","), juce::String (c.taken)) << c.files.joinIntoString (";");
    }

    EXPECT_FALSE (pipe.releasedAReader());

    // The drag file must exist first, or it would be refused merely as missing.
    ASSERT_TRUE (chips().prepareDragFile().wasOk());
    dropped.clear();
    // Unlike a text file, the own drag file is not just filtered out: it makes the valid
    // "UPPER.MID" beside it be refused too.
    const juce::StringArray own { path ("UPPER.MID"), dragFile().getFullPathName() };
    EXPECT_FALSE (chips().isInterestedInFileDrag ({ dragFile().getFullPathName() })) << "the panel's own chip dragged back";
    chips().filesDropped (own, 0, 0);
    EXPECT_TRUE (dropped.isEmpty()) << "a drop holding the own drag file imports nothing";

    state.setTransferMode (dvk::TransferMode::Import);
    EXPECT_TRUE (chips().isInterestedInFileDrag ({ dragFile().getFullPathName() })) << "in Import mode it is just a MIDI file";
}

TEST_F (DvkChips, ANewChipPopsInAndSettles)
{
    // Setting import content also switches the state to Import mode, without a separate call.
    chips().setImportContent (ov::test::importContent ({ { 60, 0, 256 } }));
    EXPECT_TRUE (chips().isAnimating());
    EXPECT_EQ (state.getTransferMode(), dvk::TransferMode::Import);
    ASSERT_TRUE (runUntil ([&] { return ! chips().isAnimating(); }));
    // A transform left over from the animation would draw the chip in the wrong size or place even
    // with correct bounds, so both are checked.
    EXPECT_TRUE (chips().getImportChip().getTransform().isIdentity());
    EXPECT_EQ (chips().getImportChip().getBounds(), juce::Rectangle<int> (14, 14, 92, 32));
}

TEST_F (DvkChips, NotesNoMidiFileCanHoldAreRefusedOnceWithTheReason)
{
    ov::test::ShownMessages messages;
    // A stored chip or clip, or the host, may carry a meter a MIDI file cannot hold.
    auto payload = ov::test::onePayload (62, 512);
    // 1073741825 is 2 to the power of 30, plus 1. A MIDI file stores the bottom number as a power
    // of two, so this one has no form there.
    payload["barList"][0].getDynamicObject()->setProperty ("meter", "4/1073741825");
    state.setExportChipContent (payload);
    chips().refreshFromState();
    // Two movements beyond the threshold in one press: the first is refused, and the second must
    // not try again and show the message twice. The joined texts below would reveal a repeat.
    dragChipBy (8);
    send (chips().getExportChip(), chips().getExportChip().getLocalBounds().getCentre().translated (30, 5), juce::ModifierKeys::leftButtonModifier);
    releaseChip();
    EXPECT_TRUE (dragged.isEmpty());
    EXPECT_FALSE (dragFile().exists());
    EXPECT_EQ (messages.texts.joinIntoString ("|"),
               "The meter 4/1073741825 of bar 1 cannot be written to a MIDI file: its bottom number is not a power of two.");
}
