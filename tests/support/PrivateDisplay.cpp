#include "PrivateDisplay.h"

#include "HangLimit.h"

#include <X11/Xlib.h>

#include <csignal>
#include <string>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ov::test
{
namespace
{
/** The screen of the display this process was given, so a test run on a smaller screen keeps it;
    the usual 1920x1080 where there is none. */
std::string givenScreen()
{
    auto* given = ::XOpenDisplay (std::getenv ("DISPLAY"));
    if (given == nullptr)
        return "1920x1080x24";
    const auto screen = DefaultScreen (given);
    const auto size = std::to_string (DisplayWidth (given, screen)) + "x" + std::to_string (DisplayHeight (given, screen)) + "x24";
    ::XCloseDisplay (given);
    return size;
}

/** The child's side: dies with the test process, and tells the display's number on the pipe. */
[[noreturn]] void runServer (pid_t parent, int numberPipe, const std::string& screen)
{
    ::prctl (PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit (4);
    if (const int quiet = ::open ("/dev/null", O_WRONLY); quiet >= 0)
        ::dup2 (quiet, STDERR_FILENO);
    const auto fd = std::to_string (numberPipe);
    ::execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
              (char*) nullptr);
    ::_exit (127);
}

/** The line the server writes once it accepts connections: its display's number. */
juce::String readNumber (int fd)
{
    std::string text;
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) hangLimitMs;
    while (text.find ('\n') == std::string::npos && juce::Time::getMillisecondCounter() < until)
    {
        pollfd readable { fd, POLLIN, 0 };
        if (::poll (&readable, 1, 100) <= 0)
            continue;
        char chunk[32];
        const auto got = ::read (fd, chunk, sizeof (chunk));
        if (got <= 0)
            break;
        text.append (chunk, (size_t) got);
    }
    return juce::String (text).trim();
}
} // namespace

PrivateDisplay::PrivateDisplay()
{
    int pipeEnds[2];
    if (::pipe (pipeEnds) != 0)
    {
        whyNot = "no pipe for Xvfb";
        return;
    }
    const auto parent = ::getpid();
    const auto screen = givenScreen();
    server = ::fork();
    if (server == 0)
    {
        ::close (pipeEnds[0]);
        runServer (parent, pipeEnds[1], screen);
    }
    ::close (pipeEnds[1]);
    const auto number = server > 0 ? readNumber (pipeEnds[0]) : juce::String();
    ::close (pipeEnds[0]);
    if (! number.containsOnly ("0123456789") || number.isEmpty())
    {
        whyNot = "Xvfb did not start (is it installed?)";
        return;
    }
    if (const char* shared = std::getenv ("DISPLAY"))
        ::setenv ("OV_SHARED_DISPLAY", shared, 1);
    ::setenv ("DISPLAY", (":" + number).toRawUTF8(), 1);
}

PrivateDisplay::~PrivateDisplay()
{
    if (server <= 0)
        return;
    // A server that does not end on the polite signal must not hold the test process's exit.
    ::kill (server, SIGTERM);
    int status = 0;
    for (int tries = 0; tries < 50; ++tries)
    {
        if (::waitpid (server, &status, WNOHANG) != 0)
            return;
        ::usleep (100'000);
    }
    ::kill (server, SIGKILL);
    ::waitpid (server, &status, 0);
}

bool movePointerOnSharedDisplay (juce::Point<int> to)
{
    const char* shared = std::getenv ("OV_SHARED_DISPLAY");
    auto* display = ::XOpenDisplay (shared != nullptr ? shared : std::getenv ("DISPLAY"));
    if (display == nullptr)
        return false;
    ::XWarpPointer (display, None, DefaultRootWindow (display), 0, 0, 0, 0, to.x, to.y);
    ::XSync (display, False);
    ::XCloseDisplay (display);
    return true;
}
} // namespace ov::test
