// Every reader of a file from outside meets a named pipe, a link to an endless device and a file
// larger than its bound: each gives up at once, reading nothing, where reading would wait for a
// writer, never end or fill the memory.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/StateFiles.h"
#include "hostlink/MailboxText.h"
#include "platform/FileReading.h"
#include "products/dvk/MidiImport.h"
#include "products/kyr/EngineFile.h"
#include "products/lmv/audio/media/PeakFile.h"
#include "products/lmv/audio/media/SidecarJson.h"
#include "tests/dvk/NamedPipe.h"

#include <functional>
#include <ostream>
#include <unistd.h>

namespace platform
{
// GoogleTest finds this printer through the namespace of its argument, so it has to stay in
// platform beside the enum. Failed comparisons then show a word instead of a number.
void PrintTo (FileRead outcome, std::ostream* os)
{
    // Indexed by the enumerator's numeric value, so the order must follow the enum, and a new
    // outcome needs a name here too.
    static const char* const names[] = { "read", "missing", "notRegular", "tooLarge", "failed" };
    *os << names[static_cast<int> (outcome)];
}
} // namespace platform

namespace
{
struct Reader
{
    const char* name;
    // Brings the readers' different results (a bool, a status, a void value, an empty list, a
    // Result) down to one answer, so that a single loop can test them all.
    std::function<bool (const juce::File&)> reads; // whether it took anything from the file
    juce::int64 tooLarge; // a size beyond its bound
};

// Each size is one byte past a power-of-two bound. For the state file, 64 << 20 is 67108864, so
// the test file has 67108865 bytes; the MIDI import is tried with 4194305. A changed bound in a
// reader needs its row changed as well.
const Reader readers[] = {
    { "state file", [] (const juce::File& f) { juce::ValueTree t; return utils::loadTreeFromFile (t, f); }, (juce::int64 (64) << 20) + 1 },
    { "engine cache", [] (const juce::File& f) { return kyr::EngineFile::read (f).getStatus() == kyr::EngineFile::Status::read; },
      (juce::int64 (64) << 20) + 1 },
    { "sidecar", [] (const juce::File& f) { return ! lmv::sidecar::readJsonObject (f).isVoid(); }, (juce::int64 (64) << 20) + 1 },
    { "peak file", [] (const juce::File& f) { lmv::AudioWaveformBuffer b; return lmv::readPeakFile (f, b); }, (juce::int64 (256) << 20) + 1 },
    { "mailbox", [] (const juce::File& f) { return ! comm::mailbox::readLines (f).isEmpty(); }, (juce::int64 (64) << 20) + 1 },
    { "MIDI import", [] (const juce::File& f) { juce::var c; return dvk::readMidiFile (f, c, dvk::SnapSettings::fromString ("off:Sixteenth")).wasOk(); },
      4 * 1024 * 1024 + 1 },
};
} // namespace

TEST (OutsideFileReaders, APipeADeviceOrAnOversizedFileIsLeftUnread)
{
    const auto folder = ov::test::makeUniqueTempFolder ("outside-readers");
    for (const auto& reader : readers)
    {
        SCOPED_TRACE (reader.name);
        {
            // The time limit keeps a reader that does wait on the pipe from hanging the whole test
            // run; releasedAReader() then tells that this happened. The block ends the pipe's
            // lifetime before the next reader needs the same name.
            const ov::test::NamedPipe pipe (folder.getChildFile ("pipe"), std::chrono::milliseconds (ov::test::hangLimitMs));
            ASSERT_TRUE (pipe.made);
            EXPECT_FALSE (reader.reads (pipe.file));
            EXPECT_FALSE (pipe.releasedAReader()) << "the read waited on the pipe";
        }
        const auto device = folder.getChildFile ("zero");
        // The second argument lets the link replace the one left by the previous reader.
        ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (device, true));
        EXPECT_FALSE (reader.reads (device));

        const auto large = folder.getChildFile ("large");
        ASSERT_TRUE (large.replaceWithText ("{}"));
        // Here truncate makes the file longer: it grows from two bytes to the wanted size, and the
        // added part reads as zeros.
        ASSERT_EQ (::truncate (large.getFullPathName().toRawUTF8(), (off_t) reader.tooLarge), 0); // sparse: no disk taken
        EXPECT_FALSE (reader.reads (large));
        large.deleteFile();
    }
    folder.deleteRecursively();
}

TEST (OutsideFileReaders, TheBoundedReadTellsWhatItMet)
{
    const auto folder = ov::test::makeUniqueTempFolder ("bounded-read");
    const auto file = folder.getChildFile ("ten");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    const struct
    {
        juce::File file;
        size_t bound;
        platform::FileRead outcome;
        size_t size;
    } cases[] = {
        { file, 10, platform::FileRead::read, 10 },
        { file, 9, platform::FileRead::tooLarge, 0 },
        { folder.getChildFile ("none"), 10, platform::FileRead::missing, 0 },
        { folder, 10, platform::FileRead::notRegular, 0 },
        { juce::File ("/dev/zero"), 10, platform::FileRead::notRegular, 0 },
    };
    for (const auto& c : cases)
    {
        // The block starts with nine bytes so that leftovers would show. A successful read must
        // replace them, giving 10 and not 19, and any other outcome must leave the block empty.
        juce::MemoryBlock bytes ("left over", 9);
        EXPECT_EQ (platform::readRegularFile (c.file, c.bound, bytes), c.outcome) << c.file.getFullPathName() << " " << c.bound;
        EXPECT_EQ (bytes.getSize(), c.size);
    }
    folder.deleteRecursively();
}
