/*
 * Helpers for tests that run on the message thread: waits that pump messages, a temporary home,
 * snapshots, and a search of /proc for who listens on a port. The waits all go through runUntil(),
 * which registers with the watchdog and tests its condition between short turns of the message
 * loop. ScopedTempHome changes the environment of the whole process, so objects that overlap must
 * end in the reverse order of their making.
 */
#include "TestSupport.h"

#include "StageWatchdog.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace ov::test
{
// Blocks until a line end or the end of the output, and in the latter case returns what came so
// far, perhaps nothing. Reading one byte at a time leaves whatever follows the line for later
// reads.
juce::String readFirstLine (juce::ChildProcess& child)
{
    juce::String line;
    char c = 0;
    while (child.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += juce::String::charToString (static_cast<juce::juce_wchar> (static_cast<unsigned char> (c)));
    return line;
}

namespace
{
/** "tests/area/File.cpp:12", wherever the tree was built. */
std::string sourcePlace (const char* file, int line)
{
    // The last /tests/ counts, so /home/tests/ov/tests/area/File.cpp becomes tests/area/File.cpp;
    // a path without one stays whole.
    std::string path (file);
    if (const auto tests = path.rfind ("/tests/"); tests != std::string::npos)
        path = path.substr (tests + 1);
    return path + ":" + std::to_string (line);
}
} // namespace

::testing::AssertionResult runUntil (const std::function<bool()>& condition, const StatePrinter& seen, int timeoutMs, const char* file, int line)
{
    const auto place = sourcePlace (file, line);
    const StageWatchdog::Wait wait (place, timeoutMs);
    const auto start = juce::Time::getMillisecondCounter();
    while (! condition())
    {
        // The unsigned difference survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32
        // ms.
        if (juce::Time::getMillisecondCounter() - start >= (juce::uint32) timeoutMs)
        {
            // The condition may have come true since the loop tested it, for instance when this
            // thread was held up in between.
            if (condition())
                break;
            std::ostringstream seconds;
            seconds << timeoutMs / 1000.0;
            auto failure = ::testing::AssertionFailure() << "the wait at " << place << " gave up after " << seconds.str() << " s";
            if (seen)
                failure << "; it saw: " << seen();
            return failure;
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult runUntil (const std::function<bool()>& condition, int timeoutMs, const char* file, int line)
{
    return runUntil (condition, StatePrinter(), timeoutMs, file, line);
}

// Messages posted by those of one round lie behind its marker but ahead of the next one, so a
// depth of 2 runs them too. Each round has the full time-out for itself.
bool runPostedMessages (int depth, int timeoutMs)
{
    // Messages run in the order they were posted, so a marker posted now runs after every earlier one.
    for (int round = 0; round < depth; ++round)
    {
        // Shared with the callback, which may still run after a time-out has ended this function.
        auto reached = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        if (! runUntil ([reached] { return reached->load(); }, timeoutMs))
            return false;
    }
    return true;
}

void pumpFor (int ms)
{
    // The condition never holds, so the failure at the time-out is the normal end and is dropped.
    runUntil ([] { return false; }, ms);
}

static juce::String getEnv (const char* name)
{
    const char* v = std::getenv (name);
    return v != nullptr ? juce::String (v) : juce::String();
}

static void setEnv (const char* name, const juce::String& value)
{
    // Empty stands for unset, as getEnv() returns it, so a variable that was missing before is
    // removed again.
    if (value.isEmpty())
        ::unsetenv (name);
    else
        ::setenv (name, value.toRawUTF8(), 1);
}

juce::File makeUniqueTempFolder (const juce::String& prefix)
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
    // mkdtemp writes the chosen name over the X's in place, so the pattern is the folder's path
    // afterwards.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder " + pattern + ": " + std::strerror (errno));
    return juce::File (juce::String (pattern));
}

ScopedTempHome::ScopedTempHome()
    : home (makeUniqueTempFolder ("ov-home")),
      oldHome (getEnv ("HOME")),
      oldDataHome (getEnv ("XDG_DATA_HOME")),
      oldConfigHome (getEnv ("XDG_CONFIG_HOME"))
{
    setEnv ("HOME", home.getFullPathName());
    ::unsetenv ("XDG_DATA_HOME");
    ::unsetenv ("XDG_CONFIG_HOME");
}

ScopedTempHome::~ScopedTempHome()
{
    setEnv ("HOME", oldHome);
    setEnv ("XDG_DATA_HOME", oldDataHome);
    setEnv ("XDG_CONFIG_HOME", oldConfigHome);
    home.deleteRecursively();
}

juce::File snapshotFolder()
{
    auto dir = juce::File (OV_TEST_BINARY_DIR).getChildFile ("snapshots");
    dir.createDirectory();
    return dir;
}

juce::File writeSnapshot (const juce::Image& image, const juce::String& name)
{
    auto file = snapshotFolder().getChildFile (name.endsWithIgnoreCase (".png") ? name : name + ".png");
    // A FileOutputStream appends to an existing file, so an old snapshot has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

juce::Array<Listener> listenersOn (int port)
{
    juce::Array<Listener> found;
    for (auto* table : { "/proc/net/tcp", "/proc/net/tcp6" })
    {
        juce::StringArray lines;
        lines.addLines (juce::File (table).loadFileAsString());
        for (auto& line : lines)
        {
            // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
            auto fields = juce::StringArray::fromTokens (line.trim(), " ", "");
            fields.removeEmptyStrings();
            // State 0A is listening and the port is in hex: 0100007F:1F90 matches port 8080. The
            // heading line fails the state test.
            if (fields.size() > 9 && fields[3] == "0A" && fields[1].fromLastOccurrenceOf (":", false, false).getHexValue32() == port)
                found.add ({ fields[1].upToLastOccurrenceOf (":", false, false), fields[9] });
        }
    }
    return found;
}

static juce::String processHoldingSocket (const juce::String& inode)
{
    const auto wanted = ("socket:[" + inode + "]").toStdString();
    for (const auto& process : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto dir = process.getFile();
        if (! dir.getFileName().containsOnly ("0123456789"))
            continue;
        // Another user's descriptors cannot be listed; the iterator then finds none.
        for (const auto& fd : juce::RangedDirectoryIterator (dir.getChildFile ("fd"), false, "*", juce::File::findFilesAndDirectories))
        {
            char target[64] = {};
            // readlink() adds no terminator, so the returned length bounds the comparison.
            const auto length = ::readlink (fd.getFile().getFullPathName().toRawUTF8(), target, sizeof (target) - 1);
            if (length > 0 && std::string (target, (size_t) length) == wanted)
                return "process " + dir.getFileName() + " (" + dir.getChildFile ("comm").loadFileAsString().trim() + ")";
        }
    }
    return {};
}

juce::String portHolder (int port)
{
    for (const auto& listener : listenersOn (port))
        if (const auto holder = processHoldingSocket (listener.inode); holder.isNotEmpty())
            return holder;
    // Asks again, because the socket may have closed during the search; the answer is then empty.
    return listenersOn (port).isEmpty() ? juce::String() : juce::String ("a process this test cannot inspect");
}

int permissionsOf (const juce::File& file)
{
    struct stat info {};
    // The mask drops the file type but keeps the set-id and sticky bits: 0100644 gives 0644.
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

bool hasDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}
} // namespace ov::test
