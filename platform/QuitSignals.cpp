/*
 * Carries a signal to the event loop through a pipe: the handler writes one byte, and the callback
 * on the read end makes the quit request. The handlers are installed last and removed first, so
 * the pipe and its reader exist before a signal can use them.
 */
#include "platform/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
namespace
{
// The handler may only write to a pipe; the message thread reads it.
volatile sig_atomic_t signalPipe = -1;

void onSignal (int signalNumber)
{
    const char byte = (char) signalNumber;
    if (signalPipe >= 0)
        [[maybe_unused]] const auto written = ::write (signalPipe, &byte, 1);
}

void setHandler (void (*handler) (int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : { SIGTERM, SIGINT })
        ::sigaction (s, &action, nullptr);
}
} // namespace

QuitSignals::QuitSignals (std::function<void()> callback) : onQuitRequested (std::move (callback))
{
    // Non-blocking, so a full pipe cannot stall the handler and an empty one ends the read loop
    // below. On failure the default signal actions stay in place.
    if (::pipe2 (pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    juce::LinuxEventLoop::registerFdCallback (pipeFds[0], [this] (int fd)
    {
        char drained[16];
        // Emptying the pipe first merges signals that arrived together into one request.
        while (::read (fd, drained, sizeof (drained)) > 0) {}
        if (onQuitRequested)
            onQuitRequested();
    });
    signalPipe = pipeFds[1];
    setHandler (onSignal);
}

QuitSignals::~QuitSignals()
{
    if (pipeFds[0] < 0)
        return;
    setHandler (SIG_DFL);
    signalPipe = -1;
    juce::LinuxEventLoop::unregisterFdCallback (pipeFds[0]);
    ::close (pipeFds[0]);
    ::close (pipeFds[1]);
}
} // namespace platform
