// The import file watch: a single imported file is read again when its modification time changes,
// while the panel is in Import mode. The watch polls once a second on the message loop; where
// nothing may happen, the test takes the looks itself.
#include "MidiOracle.h"
#include "TestSupport.h"

#include "products/dvk/Dravik.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::MidiOracle;
using ov::test::runUntil;

// A poll every second: a change shows within two polls even on a loaded machine.
constexpr int dvkWatchPatienceMs = 4000;

// Runs a whole product with its panel open. A test writes a one-note file, imports it, then alters
// the file or its time; the changed pitch and the reimport count show whether the watch reacted.
// Tests that expect a reaction run the message loop until it comes, the others call poll()
// directly.
class DvkFileWatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves product null and the test body unrun, so TearDown has to cope with a
        // null product.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        product = std::make_unique<dvk::Dravik>();
        product->createAndShowGadget();
        // Set once the gadget exists. This handler does the reimport itself: with the counter
        // alone, a change would be noticed but the content would stay as it was.
        product->getGadget()->onWatchedFileChanged = [this]
        {
            ++reimports;
            product->reimportWatchedFile();
        };
    }

    // The handler captures this fixture, so the product goes first, while the counter and the
    // temporary home still exist.
    void TearDown() override { product.reset(); }

    // Returned by value, yet tests switch the mode through it and expect the product to follow, so
    // a copy has to act on the same state.
    dvk::State state() const { return product->getState(); }
    dvk::ImportFileWatcher& watcher() const { return product->getGadget()->getFileWatcher(); }

    juce::File writeFile (const juce::String& name, int pitch)
    {
        return oracle.write (name, MidiOracle::file (1, 480, { MidiOracle::note (1, pitch, 90, 0, 480) }));
    }

    /** The first imported pitch, "" without content. */
    juce::String importedPitch() const { return state().getImportChipContent()["staffList"][0]["noteList"][0]["pitch"].toString(); }

    /** Rewrites the file with another pitch and moves its time by the offset from its present one. */
    void rewrite (const juce::File& file, int pitch, int offsetMs)
    {
        // Read before writing, because the write itself stamps the file with the present time.
        const auto before = file.getLastModificationTime();
        writeFile (file.getFileName(), pitch);
        ASSERT_TRUE (file.setLastModificationTime (before + juce::RelativeTime::milliseconds (offsetMs)));
    }

    // Declared first, so it is in place before the oracle and the product are made and outlives
    // both.
    ov::test::ScopedTempHome home;
    MidiOracle oracle;
    std::unique_ptr<dvk::Dravik> product;
    int reimports = 0;
};
} // namespace

TEST_F (DvkFileWatch, ANewerOrOlderTimeImportsTheFileAgain)
{
    const auto file = writeFile ("watched.mid", 60);
    product->importFiles ({ file });
    ASSERT_EQ (importedPitch(), "60");
    ASSERT_TRUE (watcher().isWatching());

    // The offsets add up: the time goes 5 s ahead of the first one, then to 55 s behind it, so a
    // plain "newer than" check would miss the second change.
    for (const int offsetMs : { 5000, -60000 })
    {
        const auto pitch = juce::String (offsetMs > 0 ? 62 : 64);
        rewrite (file, pitch.getIntValue(), offsetMs);
        EXPECT_TRUE (runUntil ([&] { return importedPitch() == pitch; }, dvkWatchPatienceMs)) << offsetMs;
    }
    EXPECT_EQ (reimports, 2);
    EXPECT_TRUE (product->getGadget()->getChipContainer().getImportChip().isVisible());
}

TEST_F (DvkFileWatch, ADeletedFileTriggersNothing)
{
    const auto file = writeFile ("watched.mid", 60);
    product->importFiles ({ file });
    ASSERT_TRUE (file.deleteFile());
    // Two looks by hand, as waiting for nothing to happen would cost seconds; the second meets a
    // file already known to be gone.
    watcher().poll();
    watcher().poll();
    EXPECT_EQ (reimports, 0);
    EXPECT_EQ (importedPitch(), "60");
    EXPECT_TRUE (watcher().isWatching());
}

TEST_F (DvkFileWatch, ARecreatedFileWithANewTimeIsImportedAgain)
{
    const auto file = writeFile ("watched.mid", 60);
    product->importFiles ({ file });
    const auto time = file.getLastModificationTime();
    // The message loop does not run between deletion and rewrite, so the watch sees only the new
    // time. The added 3 s keep that time different even when both writes fall in the same instant.
    ASSERT_TRUE (file.deleteFile());
    writeFile ("watched.mid", 67);
    ASSERT_TRUE (file.setLastModificationTime (time + juce::RelativeTime::seconds (3)));
    EXPECT_TRUE (runUntil ([&] { return importedPitch() == "67"; }, dvkWatchPatienceMs));
}

TEST_F (DvkFileWatch, ImportingTwoFilesWatchesNeither)
{
    const auto a = writeFile ("a.mid", 60), b = writeFile ("b.mid", 62);
    // Watching one file first makes the later false a real change of state.
    product->importFiles ({ a });
    ASSERT_TRUE (watcher().isWatching());
    product->importFiles ({ a, b });
    EXPECT_FALSE (watcher().isWatching());
    EXPECT_TRUE (state().getImportFileToWatch().isEmpty());
}

TEST_F (DvkFileWatch, ExportModeStopsTheWatchAndImportResumesFromTheFilesCurrentTime)
{
    const auto file = writeFile ("watched.mid", 60);
    product->importFiles ({ file });
    state().setTransferMode (dvk::TransferMode::Export);
    EXPECT_FALSE (watcher().isWatching());

    rewrite (file, 62, 5000);
    state().setTransferMode (dvk::TransferMode::Import);
    EXPECT_TRUE (watcher().isWatching());
    // Switching back takes the file's present time as the baseline, so the poll below finds no
    // difference although the content is now pitch 62.
    EXPECT_TRUE (watcher().hasBaselineTime());
    watcher().poll();
    EXPECT_EQ (reimports, 0) << "a change made while not watching is not picked up";
    EXPECT_EQ (importedPitch(), "60");

    rewrite (file, 64, 5000);
    EXPECT_TRUE (runUntil ([&] { return importedPitch() == "64"; }, dvkWatchPatienceMs));
}

TEST_F (DvkFileWatch, AnUnreadableRewriteIsSilentAndKeepsTheChip)
{
    const auto file = writeFile ("watched.mid", 60);
    product->importFiles ({ file });
    ASSERT_TRUE (file.replaceWithText ("not a MIDI file"));
    ASSERT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    // The handler counts before it reads, so a failed read still shows here.
    ASSERT_TRUE (runUntil ([&] { return reimports == 1; }, dvkWatchPatienceMs));
    EXPECT_EQ (importedPitch(), "60");
    watcher().poll();
    EXPECT_EQ (reimports, 1) << "read again only when its time changes once more";
}
