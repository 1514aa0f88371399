// Only regular files of bounded size are read, from the plug-in folder or for a plug-in: a named
// pipe would hold the stand-in for ever and a link to a device hand it bytes without end. Each is
// skipped with its reason, and the stand-in goes on.
#include "BoundedCall.h"
#include "RunningProcess.h"
#include "ScoreFilesHost.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
/** Leaves a socket file at the path, as a program listening there makes. */
bool makeSocket (const juce::File& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto name = path.getFullPathName().toStdString();
    if (name.size() >= sizeof (address.sun_path))
        return false;
    std::copy (name.begin(), name.end(), address.sun_path);
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind (fd, reinterpret_cast<const sockaddr*> (&address), static_cast<socklen_t> (sizeof (address))) == 0;
    ::close (fd);
    return bound;
}

/** A folder holding a named pipe, a socket and a link to /dev/zero beside a plain plug-in, and a
    link to itself. */
struct HostileFolder
{
    HostileFolder()
    {
        folder.getChildFile ("Good.plg").replaceWithText ("{\n\tRun \"() { return 1; }\"\n}\n");
        made = ::mkfifo (pipe().getFullPathName().toRawUTF8(), 0600) == 0 && makeSocket (folder.getChildFile ("Sock.plg"))
            && juce::File ("/dev/zero").createSymbolicLink (folder.getChildFile ("Zero.plg"), false)
            && folder.createSymbolicLink (folder.getChildFile ("Loop"), false);
    }
    ~HostileFolder() { folder.deleteRecursively (false); }

    juce::File pipe() const { return folder.getChildFile ("Pipe.plg"); }

    juce::File folder = ov::test::makeUniqueTempFolder ("hostsim-special");
    bool made = false;
};
} // namespace

TEST (SpecialFiles, APipeOrADeviceInThePlugInFolderIsSkippedWithItsReasonAndTheProgramStarts)
{
    HostileFolder f;
    ASSERT_TRUE (f.made);
    RunningProcess host ({ OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed", "--plugins", f.folder.getFullPathName() });
    ASSERT_TRUE (host.waitForOutput ("hostsim listening on 127.0.0.1:")) << "the program did not start: " << host.output();
    EXPECT_TRUE (host.outputContains (f.pipe().getFullPathName() + ": not a regular file (a named pipe); not read")) << host.output();
    EXPECT_TRUE (host.outputContains (f.folder.getChildFile ("Zero.plg").getFullPathName() + ": not a regular file (a device); not read"))
        << host.output();
    EXPECT_TRUE (host.outputContains (f.folder.getChildFile ("Sock.plg").getFullPathName() + ": not a regular file (a socket); not read"))
        << host.output();
    EXPECT_FALSE (host.outputContains ("Good.plg")) << host.output();
}

TEST (SpecialFiles, ThePlugInFolderLoadsItsPlainFilesOnce)
{
    HostileFolder f;
    ASSERT_TRUE (f.made);
    hostsim::HostSession host;
    const auto errors = ov::test::callWithin (host, 0, "reading regular files only", [&] { return host.loadPluginFolder (f.folder); });
    EXPECT_EQ (errors.size(), 3) << errors.joinIntoString ("\n");
    EXPECT_EQ (host.pluginNames(), juce::StringArray ({ "Good" }));
}

TEST (SpecialFiles, APlugInReadingAPipeOrADeviceGetsNoText)
{
    HostileFolder f;
    ASSERT_TRUE (f.made);
    ov::test::ScoreFilesHost h;
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;
    h.host.unloadPlugin ("Files");
    const auto zero = f.folder.getChildFile ("Zero.plg").getFullPathName();
    const auto body = "pipe = '" + f.pipe().getFullPathName() + "';\nzero = '" + zero + "';\n"
                      "bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n"
                      "return CreateSparseArray(Sibelius.ReadTextFile(pipe) = null, Sibelius.ReadTextFile(zero) = null,\n"
                      "Sibelius.AppendTextFile(pipe, 'x', false), Sibelius.AppendTextFile(zero, 'x', false),\n"
                      "bar.AddGraphic(pipe, 0, false, 0, 0) = null, bar.AddGraphic(zero, 0, false, 0, 0) = null, Sibelius.Open(pipe, true));";
    ASSERT_EQ (h.host.loadPluginText ("Files", "{\n\tRun \"() {\n" + body + "\n}\"\n}\n"), "");
    const auto result = ov::test::callWithin (h.host, 0, "reading regular files only",
                                              [&h] { return h.host.callMethod ("Files", "Run", {}); });
    ASSERT_TRUE (result.ok()) << result.message;
    EXPECT_EQ (juce::JSON::toString (result.value, true), "[true, true, false, false, true, true, false]");
}
