// State files beyond anything a tool saves, or no plain files at all: each is set aside with a
// clear message, promptly, and nothing else is lost; files just within the bounds still load.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/StateFiles.h"
#include "tests/dvk/NamedPipe.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
std::string repeatedText (const std::string& part, int times)
{
    std::string text;
    text.reserve (part.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

std::string nestedState (int levels)
{
    return "<DVK_STATE>" + repeatedText ("<a>", levels - 1) + repeatedText ("</a>", levels - 1) + "</DVK_STATE>";
}

std::string stateWithAttributes (int count)
{
    std::string text = "<DVK_STATE";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"1\"";
    return text + "/>";
}

std::string flatState (int elements)
{
    return "<DVK_STATE>" + repeatedText ("<T/>", elements - 1) + "</DVK_STATE>";
}

struct StateFileBounds : ::testing::Test
{
    juce::File folder = ov::test::makeUniqueTempFolder ("state-bounds");
    juce::StringArray shown;

    StateFileBounds()
    {
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });
    }
    ~StateFileBounds() override
    {
        gfx::setDialogAnswerer ({});
        folder.deleteRecursively();
    }

    juce::Array<juce::File> setAside() const { return folder.findChildFiles (juce::File::findFiles, false, "state.unreadable-*"); }
};
} // namespace

TEST_F (StateFileBounds, AFileBeyondTheBoundsIsSetAsideWithItsReasonAndNothingElseIsLost)
{
    const struct
    {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        { "nested 50000 levels deep", nestedState (50000), "Its elements are nested more than 64 levels deep." },
        { "nested 65 levels deep", nestedState (65), "Its elements are nested more than 64 levels deep." },
        { "200000 attributes on the root", stateWithAttributes (200000), "One of its elements holds more than 10000 attributes." },
        { "1000001 elements", flatState (1000001), "It holds more than 1000000 elements." },
        // Found by fuzzing: the framework's parser looped for ever on it.
        { "a processing instruction followed by text inside an element", "<DVK_STATE><a/><?x?> m</DVK_STATE>",
          "It holds a processing instruction inside its elements, which these files never do." },
        { "a processing instruction inside a broken tag", "<DVK_STATE><a b=\"1\"/<c> <d}}<?x a=\"1\"?> }</DVK_STATE>",
          "It holds a processing instruction inside its elements, which these files never do." },
        // Found by fuzzing: bytes that are no UTF-8 read back as other characters once saved.
        { "bytes that are no UTF-8", "<DVK_STATE x=\"y=\xde\x86\xdd\xd8\xc1\"/>", "It is not text in UTF-8, which these files always are." },
        // Found by fuzzing: an attribute named twice became two properties of one name, saved as one.
        { "an attribute named twice", "<?xml version=\"1.0\"?><DVK_STATE h=\"6000\" h=\"600\"/>",
          "One of its elements names \"h\" more than once, which these files never do." },
        { "a child's attribute named plainly and in base64", "<DVK_STATE><a k=\"2\" base64:k=\"" + juce::MemoryBlock ("x", 1).toBase64Encoding().toStdString() + "\"/></DVK_STATE>",
          "One of its elements names \"k\" more than once, which these files never do." },
        { "entities declared", "<!DOCTYPE DVK_STATE [<!ENTITY a \"aaaaaaaa\">]><DVK_STATE x=\"&a;\"/>",
          "It declares a document type, which these files never do." },
    };
    const auto other = folder.getChildFile ("other.xml");
    ASSERT_TRUE (other.replaceWithText ("<DVK_STATE kept=\"1\"/>"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = folder.getChildFile ("state.xml");
        ASSERT_TRUE (file.replaceWithData (c.content.data(), c.content.size()));
        juce::ValueTree tree ("DVK_STATE");
        tree.setProperty ("default", true, nullptr);
        EXPECT_FALSE (utils::loadStateFile (tree, file));
        EXPECT_TRUE (tree.hasProperty ("default")) << "the tool keeps its defaults";

        const auto copies = setAside();
        ASSERT_EQ (copies.size(), 1);
        EXPECT_EQ (copies[0].getSize(), (juce::int64) c.content.size()) << "the copy holds all the file held";
        EXPECT_FALSE (file.exists());
        ASSERT_TRUE (ov::test::runUntil ([this] { return ! shown.isEmpty(); }));
        EXPECT_TRUE (shown[0].contains (file.getFullPathName()) && shown[0].contains (copies[0].getFullPathName())
                     && shown[0].contains (c.reason))
            << shown[0];
        EXPECT_EQ (other.loadFileAsString(), "<DVK_STATE kept=\"1\"/>");
        copies[0].deleteFile();
        shown.clear();
    }
}

TEST_F (StateFileBounds, AFileLargerThanAnyStateIsSetAsideUnread)
{
    const auto file = folder.getChildFile ("state.xml");
    ASSERT_TRUE (file.replaceWithText ("<DVK_STATE/>"));
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t (64) << 20) + 1), 0); // sparse: no disk taken
    juce::ValueTree tree ("DVK_STATE");
    EXPECT_FALSE (utils::loadStateFile (tree, file));
    ASSERT_EQ (setAside().size(), 1);
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shown.isEmpty(); }));
    EXPECT_TRUE (shown[0].contains ("It is larger than 64 MB.")) << shown[0];
}

TEST_F (StateFileBounds, FilesJustWithinTheBoundsLoad)
{
    for (const auto& content : { nestedState (64), stateWithAttributes (10000), flatState (100000) })
    {
        const auto file = folder.getChildFile ("state.xml");
        ASSERT_TRUE (file.replaceWithText (juce::String (content)));
        juce::ValueTree tree ("DVK_STATE");
        EXPECT_TRUE (utils::loadStateFile (tree, file)) << shown.joinIntoString ("\n");
    }
    EXPECT_TRUE (setAside().isEmpty());
}

// The kit's own state is read without the product's checks: a pipe or a device put in its place
// is left unread, where reading it would wait for ever or never end. The pipe holds a whole state
// from a writer that stays: a reader that took it would find it still there only if it never read.
TEST_F (StateFileBounds, APipeOrADeviceIsNeverRead)
{
    const ov::test::NamedPipe pipe (folder.getChildFile ("state.xml"), std::chrono::milliseconds (ov::test::hangLimitMs));
    ASSERT_TRUE (pipe.made);
    // Opened for both, it neither waits for a reader nor sees the end when the read lets go.
    const int writer = ::open (pipe.file.getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE (writer, 0);
    const std::string held = "<APP_STATE taken=\"1\"/>";
    ASSERT_EQ (::write (writer, held.data(), held.size()), (ssize_t) held.size());
    juce::ValueTree tree ("APP_STATE");
    const auto original = tree;
    EXPECT_FALSE (utils::loadTreeFromFile (tree, pipe.file));
    EXPECT_FALSE (pipe.releasedAReader()) << "the read waited on the pipe";
    char left[64] = {};
    const auto leftSize = ::read (writer, left, sizeof (left));
    ::close (writer);
    EXPECT_EQ (std::string (left, (size_t) std::max<ssize_t> (0, leftSize)), held) << "the state was read from the pipe";

    const auto device = folder.getChildFile ("zero.xml");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (device, true));
    EXPECT_FALSE (utils::loadTreeFromFile (tree, device));
    EXPECT_EQ (tree, original);
}
