// Every write goes through the one writing routine, which writes through a link only to a regular
// file, or to a missing one inside the link's own folder. Each of its ways in, and the kit's
// writers built on them, is run against every kind of thing a path can lead to: what may not be
// written stays as it was, nothing is left beside it, and the user hears which file and why.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/HostPluginFiles.h"
#include "core/StateFiles.h"
#include "hostlink/MailboxText.h"
#include "platform/FileWriting.h"

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const juce::String oldText = "old content";

/** What stands at the end of a path, by lstat; "missing" when nothing does. */
juce::String kindAt (const juce::File& file)
{
    struct stat info {};
    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return "missing";
    if (S_ISLNK (info.st_mode))
        return "link to " + file.getLinkedTarget().getFullPathName();
    if (S_ISFIFO (info.st_mode))
        return "pipe";
    if (S_ISSOCK (info.st_mode))
        return "socket";
    if (S_ISDIR (info.st_mode))
        return "folder holding " + juce::String (file.getNumberOfChildFiles (juce::File::findFilesAndDirectories));
    return "file: " + file.loadFileAsString();
}

/** Everything a folder holds, by name and kind. */
juce::StringArray contentsOf (const juce::File& folder)
{
    juce::StringArray listed;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        listed.add (entry.getFile().getFileName() + " = " + kindAt (entry.getFile()));
    listed.sort (false);
    return listed;
}

enum class Expect
{
    refused, // nothing written, the user told
    written,
    nameTaken // a writer that only ever makes new files leaves an existing one alone
};

/** A kind of thing a written path can be, made in a fresh folder; returns the file to look at. */
struct TargetKind
{
    const char* name;
    std::function<juce::File (const juce::File& path, const juce::File& elsewhere)> make;
    Expect replacing;   // for writers that replace or append
    Expect creating;    // for writers that only make new files
    bool throughLink;   // the written file lies at the end of a link
};

juce::File fifoAt (const juce::File& file)
{
    EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    return file;
}

juce::File socketAt (const juce::File& file)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();
    EXPECT_LT (path.size(), sizeof (address.sun_path));
    std::copy (path.begin(), path.end(), address.sun_path);
    EXPECT_EQ (::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0);
    ::close (fd); // the socket's node stays
    return file;
}

juce::File linkTo (const juce::File& path, const juce::File& target)
{
    EXPECT_TRUE (target.createSymbolicLink (path, true));
    return target;
}

/** A link whose text steps through a linked folder and out of it again: "sub/../<name>", with sub
    a link to a folder in elsewhere, so the kernel reads it as elsewhere's <name>. */
juce::File throughLinkedFolder (const juce::File& path, const juce::File& elsewhere, const juce::String& name)
{
    const auto deep = elsewhere.getChildFile ("deep");
    EXPECT_TRUE (deep.createDirectory());
    EXPECT_TRUE (deep.createSymbolicLink (path.getSiblingFile ("sub"), true));
    EXPECT_EQ (::symlink (("sub/../" + name).toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);
    return elsewhere.getChildFile (name);
}

juce::File regularAt (const juce::File& file)
{
    EXPECT_TRUE (file.replaceWithText (oldText));
    return file;
}

const std::vector<TargetKind>& targetKinds()
{
    static const std::vector<TargetKind> kinds {
        { "a named pipe", [] (const juce::File& p, const juce::File&) { return fifoAt (p); }, Expect::refused, Expect::nameTaken, false },
        { "a link to a named pipe", [] (const juce::File& p, const juce::File& e) { return linkTo (p, fifoAt (e.getChildFile ("pipe"))); },
          Expect::refused, Expect::nameTaken, true },
        { "a link to a socket", [] (const juce::File& p, const juce::File& e) { return linkTo (p, socketAt (e.getChildFile ("sock"))); },
          Expect::refused, Expect::nameTaken, true },
        { "a link to a folder",
          [] (const juce::File& p, const juce::File& e)
          {
              const auto folder = e.getChildFile ("folder");
              EXPECT_TRUE (folder.createDirectory());
              regularAt (folder.getChildFile ("inside.txt"));
              return linkTo (p, folder);
          },
          Expect::refused, Expect::nameTaken, true },
        { "a folder", [] (const juce::File& p, const juce::File&) { EXPECT_TRUE (p.createDirectory()); return p; }, Expect::refused,
          Expect::nameTaken, false },
        { "a link out of its folder to no file",
          [] (const juce::File& p, const juce::File& e) { return linkTo (p, e.getChildFile ("not-yet.txt")); }, Expect::refused,
          Expect::nameTaken, true },
        { "a link to a regular file", [] (const juce::File& p, const juce::File& e) { return linkTo (p, regularAt (e.getChildFile ("real.txt"))); },
          Expect::written, Expect::nameTaken, true },
        { "a link to no file in its own folder",
          [] (const juce::File& p, const juce::File&) { return linkTo (p, p.getSiblingFile ("later.txt")); }, Expect::written,
          Expect::nameTaken, true },
        { "a link through a linked folder's parent to a named pipe",
          [] (const juce::File& p, const juce::File& e) { return fifoAt (throughLinkedFolder (p, e, "pipe")); }, Expect::refused,
          Expect::nameTaken, true },
        { "a link through a linked folder's parent to a regular file",
          [] (const juce::File& p, const juce::File& e) { return regularAt (throughLinkedFolder (p, e, "real.txt")); }, Expect::written,
          Expect::nameTaken, true },
        { "a regular file", [] (const juce::File& p, const juce::File&) { return regularAt (p); }, Expect::written, Expect::nameTaken, false },
        { "nothing", [] (const juce::File& p, const juce::File&) { return p; }, Expect::written, Expect::written, false },
    };
    return kinds;
}

/** A way the kit writes a file. kitLevel writers answer only yes or no; the rest say why. */
struct Writer
{
    const char* name;
    std::function<bool (const juce::File&)> write;
    bool createsOnly;
};

const std::vector<Writer>& writers()
{
    static const std::string bytes = "new content";
    static const std::vector<Writer> all {
        { "replaceFileContent", [] (const juce::File& f) { return (bool) platform::replaceFileContent (f, bytes.data(), bytes.size(), false); }, false },
        { "replaceFileContent, owner only", [] (const juce::File& f) { return (bool) platform::replaceFileContent (f, bytes.data(), bytes.size(), true); }, false },
        { "replaceFileContent, streamed",
          [] (const juce::File& f) { return (bool) platform::replaceFileContent (f, false, [] (juce::OutputStream& o) { return o.write (bytes.data(), bytes.size()); }); },
          false },
        { "replaceFileText", [] (const juce::File& f) { return (bool) platform::replaceFileText (f, bytes); }, false },
        { "copyFileContent",
          [] (const juce::File& f)
          {
              const auto source = f.getParentDirectory().getParentDirectory().getChildFile ("source.txt");
              return source.replaceWithText (bytes) && platform::copyFileContent (source, f);
          },
          false },
        { "appendToFile", [] (const juce::File& f) { return (bool) platform::appendToFile (f, bytes.data(), bytes.size(), false); }, false },
        { "createFileWithContent", [] (const juce::File& f) { return (bool) platform::createFileWithContent (f, bytes.data(), bytes.size()); }, true },
        { "reuseFileAs",
          [] (const juce::File& f)
          {
              const auto spare = f.getParentDirectory().getSiblingFile ("spare.room");
              return spare.replaceWithText (juce::String::repeatedString (" ", 64)) && platform::reuseFileAs (spare, bytes.data(), bytes.size(), f);
          },
          true },
        { "state file", [] (const juce::File& f) { return utils::saveStateFile (juce::ValueTree ("VRNT_STATE"), f); }, false },
        { "tree file", [] (const juce::File& f) { return utils::saveTreeToFile (juce::ValueTree ("APP_STATE"), f); }, false },
        { "mailbox text", [] (const juce::File& f) { return comm::mailbox::replaceText (f, bytes); }, false },
        { "mailbox line", [] (const juce::File& f) { return comm::mailbox::appendText (f, bytes); }, false },
        { "host plug-in", [] (const juce::File& f) { return utils::writePluginFile (f, bytes); }, false },
    };
    return all;
}

struct FileWriting : ::testing::Test
{
    juce::File root = ov::test::makeUniqueTempFolder ("file-writing");
    std::vector<platform::WriteOutcome> heard;

    FileWriting()
    {
        platform::setRefusalListener ([this] (const platform::WriteOutcome& refused) { heard.push_back (refused); });
    }
    ~FileWriting() override
    {
        platform::setRefusalListener ({});
        root.deleteRecursively();
    }
};
} // namespace

TEST_F (FileWriting, EachWriterWritesOnlyWhereItMayAndLeavesEverythingElseAsItWas)
{
    int caseNumber = 0;
    for (const auto& writer : writers())
        for (const auto& kind : targetKinds())
        {
            SCOPED_TRACE (juce::String (writer.name) + " at " + kind.name);
            const auto own = root.getChildFile ("case-" + juce::String (++caseNumber)).getChildFile ("own");
            const auto elsewhere = own.getSiblingFile ("elsewhere");
            ASSERT_TRUE (own.createDirectory() && elsewhere.createDirectory());
            const auto path = own.getChildFile ("state.xml");
            const auto end = kind.make (path, elsewhere);
            // A reader held on any pipe, so a write that opens it would not wait but go through.
            const int reader = kindAt (end) == "pipe" ? ::open (end.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
            const auto before = contentsOf (own);
            const auto beforeElsewhere = contentsOf (elsewhere);
            heard.clear();

            const auto expect = writer.createsOnly ? kind.creating : kind.replacing;
            const bool written = writer.write (path);
            EXPECT_EQ (written, expect == Expect::written);
            if (expect == Expect::written)
            {
                EXPECT_TRUE (platform::isPlainFile (end)) << kindAt (end);
                EXPECT_TRUE (end.loadFileAsString().contains ("new content") || end.loadFileAsString().contains ("VRNT_STATE")
                             || end.loadFileAsString().contains ("APP_STATE"));
                if (kind.throughLink)
                    EXPECT_TRUE (path.isSymbolicLink()) << "the link stays a link";
                EXPECT_TRUE (heard.empty());
            }
            else
            {
                EXPECT_EQ (contentsOf (own).joinIntoString ("\n"), before.joinIntoString ("\n"))
                    << "the path and its folder stay as they were, with nothing left beside them";
                EXPECT_EQ (contentsOf (elsewhere).joinIntoString ("\n"), beforeElsewhere.joinIntoString ("\n"));
            }
            if (expect == Expect::refused)
            {
                ASSERT_EQ (heard.size(), 1u) << "the user is told";
                EXPECT_EQ (heard[0].target, path);
                EXPECT_TRUE (heard[0].reason().isNotEmpty());
            }
            if (reader >= 0)
            {
                char got = 0;
                EXPECT_LE (::read (reader, &got, 1), 0) << "nothing went into the pipe";
                ::close (reader);
            }
        }
}

TEST_F (FileWriting, ARefusalSaysWhatStandsThere)
{
    const auto own = root.getChildFile ("own");
    ASSERT_TRUE (own.createDirectory());
    const auto pipe = fifoAt (root.getChildFile ("pipe"));
    const auto link = own.getChildFile ("state.xml");
    linkTo (link, pipe);
    const auto toPipe = platform::replaceFileText (link, "x");
    EXPECT_EQ (toPipe.status, platform::FileWrite::notRegular);
    EXPECT_EQ (toPipe.reason(), "It is a link to " + pipe.getFullPathName() + ", which is a named pipe, not a plain file, so nothing was written to it.");

    const auto away = own.getChildFile ("away.xml");
    linkTo (away, root.getChildFile ("nowhere.xml"));
    const auto outside = platform::replaceFileText (away, "x");
    EXPECT_EQ (outside.status, platform::FileWrite::outsideFolder);
    EXPECT_TRUE (outside.reason().contains ("outside its own folder")) << outside.reason();
    EXPECT_FALSE (root.getChildFile ("nowhere.xml").exists());
}

// The crash report is written from a signal handler: it takes a regular file or nothing at all.
TEST_F (FileWriting, TheCrashReportOpensOnlyARegularFileAtItsOwnName)
{
    const auto regular = root.getChildFile ("report.txt");
    ASSERT_TRUE (regular.replaceWithText ("an older report"));
    const int fd = platform::openPlainFileForReport (regular.getFullPathName().toRawUTF8());
    ASSERT_GE (fd, 0);
    ::close (fd);
    EXPECT_EQ (regular.getSize(), 0) << "opened from its start";

    const auto pipe = fifoAt (root.getChildFile ("pipe"));
    const int reader = ::open (pipe.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const auto linked = root.getChildFile ("linked.txt");
    linkTo (linked, pipe);
    for (const auto& path : { pipe, linked, root.getChildFile ("dangling.txt") })
    {
        if (path.getFileName() == "dangling.txt")
            linkTo (path, root.getChildFile ("elsewhere.txt"));
        EXPECT_EQ (platform::openPlainFileForReport (path.getFullPathName().toRawUTF8()), -1) << path.getFullPathName();
    }
    EXPECT_FALSE (root.getChildFile ("elsewhere.txt").exists());
    ::close (reader);
}

// The routine is the one way files are written: a raw write anywhere else in the kit or the
// stand-in fails here, naming the file and line.
namespace
{
/** Whether a source line writes a file by a way of its own: a framework or system call that writes. */
bool writesByItself (const std::string& line)
{
    static const char* const calls[] = { ".replaceWithText", ".replaceWithData", ".appendText", ".appendData", "FileOutputStream",
                                         "TemporaryFile", "overwriteTargetFileWithTemporary", "replaceFileIn", "ofstream", "std::fstream",
                                         ".copyFileTo", "createOutputStream", "O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND",
                                         "pwrite", "PropertiesFile", "FileLogger" };
    for (const auto* call : calls)
        if (line.find (call) != std::string::npos)
            return true;
    // Only these two need a pattern: each is also used in ways that write no file.
    static const std::regex toFile (R"(writeTo\s*\(\s*\w*[Ff]ile\b|fopen\s*\([^;]*"[wa]|\bcreat\s*\()");
    return (line.find ("writeTo") != std::string::npos || line.find ("fopen") != std::string::npos || line.find ("creat") != std::string::npos)
           && std::regex_search (line, toFile);
}
} // namespace

// The routine is the one way files are written: a raw write anywhere else in the kit or the
// stand-in fails here, naming the file and line.
TEST (FileWritingSources, NoSourceWritesAFileOutsideTheWritingRoutine)
{
    // The single-instance lock is opened for reading and writing to be locked; nothing is written to it.
    const std::set<std::string> allowed { "platform/FileWriting.cpp", "platform/SingleInstance.cpp" };
    for (const auto* raw : { "auto out = std::make_unique<juce::FileOutputStream> (f);", "xml->writeTo (stateFile);",
                             "std::FILE* f = std::fopen (path, \"wb\");", "file.appendText (t);", "::open (p, O_WRONLY | O_CREAT, 0600);" })
        EXPECT_TRUE (writesByItself (raw)) << raw;
    for (const auto* fine : { "midi.writeTo (stream, 1);", "std::fopen (\"/proc/self/statm\", \"r\");", "platform::appendToFile (f, d, n, false);" })
        EXPECT_FALSE (writesByItself (fine)) << fine;

    const juce::File source (OV_SOURCE_DIR);
    juce::StringArray found;
    int scanned = 0;
    for (const auto* area : { "aisim", "app", "core", "hostlink", "hostsim", "platform", "products", "ui" })
        for (const auto& entry : juce::RangedDirectoryIterator (source.getChildFile (area), true, "*.cpp;*.h", juce::File::findFiles))
        {
            const auto relative = entry.getFile().getRelativePathFrom (source).toStdString();
            ++scanned;
            if (allowed.count (relative) != 0)
                continue;
            std::ifstream in (entry.getFile().getFullPathName().toStdString());
            std::string line;
            for (int number = 1; std::getline (in, line); ++number)
                if (writesByItself (line))
                    found.add (juce::String (relative) + ":" + juce::String (number) + ": " + juce::String (line).trim());
        }
    EXPECT_GT (scanned, 500);
    EXPECT_TRUE (found.isEmpty()) << found.joinIntoString ("\n");
}
