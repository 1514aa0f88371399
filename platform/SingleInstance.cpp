/*
 * Uses a file lock to decide which process is first, and a Unix socket to pass later command lines
 * to it. The first launch locks, opens the socket and later starts a listener thread, which serves
 * one client at a time; another launch tries lock and socket in turn until its deadline. The
 * shared Handoff settles under its mutex whether a command line is taken by the message thread or
 * refused because listening stops.
 */
#include "platform/SingleInstance.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform
{
namespace
{
constexpr const char* lockName = "instance.lock";
constexpr const char* socketName = "instance.sock";
constexpr char ack = '1';

// The folder may lie deeper than a socket address can name, so the address goes through
// a descriptor of the folder: /proc/self/fd/<n>/<name> is always short.
class FolderAddress
{
public:
    explicit FolderAddress (const juce::File& folder)
        : dirFd (::open (folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        std::memset (&address, 0, sizeof (address));
        address.sun_family = AF_UNIX;
        // With descriptor 7 this gives /proc/self/fd/7/instance.sock. The path works only while
        // dirFd is open, so the object must outlive every use of its address.
        const auto path = "/proc/self/fd/" + juce::String (dirFd) + "/" + socketName;
        path.copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    }

    ~FolderAddress()
    {
        if (dirFd >= 0)
            ::close (dirFd);
    }

    bool isValid() const { return dirFd >= 0; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*> (&address); }
    socklen_t size() const { return sizeof (address); }
    const char* path() const { return address.sun_path; }

private:
    int dirFd;
    sockaddr_un address;
};

// Limits sends as well as receives. 1500 ms becomes 1 s and 500000 microseconds.
void setReceiveTimeout (int fd, int timeoutMs)
{
    timeval tv { timeoutMs / 1000, (timeoutMs % 1000) * 1000 };
    ::setsockopt (fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof (tv));
    ::setsockopt (fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof (tv));
}

bool sendAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        // MSG_NOSIGNAL makes a closed peer an ordinary error instead of a SIGPIPE, which would end
        // the process. A send may take only part of the data, so the loop goes on with the rest.
        const auto sent = ::send (fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= (size_t) sent;
    }
    return true;
}

bool isSameUser (int fd)
{
    ucred peer {};
    socklen_t length = sizeof (peer);
    // The kernel supplies the peer's user id. If it cannot be read, the peer counts as another
    // user.
    return ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}
} // namespace

SingleInstance::SingleInstance (const juce::File& f) : folder (f) {}

SingleInstance::~SingleInstance()
{
    // Must come before the lock is released: stopListening removes the socket file by name, and
    // once the lock is free that name may belong to the next instance.
    stopListening();
    if (lockFd >= 0)
        ::close (lockFd);
}

SingleInstance::Launch SingleInstance::claimOrForward (const juce::String& commandLine, int timeoutMs)
{
    folder.createDirectory();
    // Checked only between attempts. A single attempt can itself wait for an answer, so the whole
    // call may last longer than timeoutMs.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        if (tryLock())
            return openSocket() ? Launch::first : Launch::lockUnavailable;
        // A descriptor that is still -1 means the lock file could not be opened; otherwise the
        // lock could not be taken, and forwarding is tried.
        if (lockFd < 0)
            return Launch::lockUnavailable;
        if (tryForward (commandLine, timeoutMs))
            return Launch::forwarded;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return Launch::noAnswer;
        // The running instance is between taking the lock and listening, or is ending.
        juce::Thread::sleep (20);
    }
}

bool SingleInstance::tryLock()
{
    if (lockFd < 0)
        lockFd = ::open (folder.getChildFile (lockName).getFullPathName().toRawUTF8(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The lock, not the file's existence, marks a running instance. The kernel drops it when the
    // holder dies, so a leftover file blocks nobody.
    return lockFd >= 0 && ::flock (lockFd, LOCK_EX | LOCK_NB) == 0;
}

bool SingleInstance::openSocket()
{
    FolderAddress address (folder);
    if (! address.isValid())
        return false;

    // The lock is ours, so a socket file left here belongs to an instance that has died.
    ::unlink (address.path());
    listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // From listen on, clients can connect and queue before any thread accepts them. If a step
    // fails, stopListening closes whatever was opened.
    if (listenFd < 0 || ::bind (listenFd, address.get(), address.size()) != 0 || ::listen (listenFd, 8) != 0
        || ::pipe2 (wakeFds, O_CLOEXEC) != 0)
    {
        stopListening();
        return false;
    }
    return true;
}

void SingleInstance::startReceiving (Receiver r)
{
    // Without a lock there is no socket either, and nothing to receive.
    if (listenFd < 0 || listener.joinable())
        return;
    // Set before the thread starts, because serve reads it there without a lock.
    receiver = std::make_shared<Receiver> (std::move (r));
    listener = std::thread ([this] { listen(); });
}

bool SingleInstance::tryForward (const juce::String& commandLine, int timeoutMs)
{
    FolderAddress address (folder);
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;

    setReceiveTimeout (fd, timeoutMs);
    const auto* text = commandLine.toRawUTF8();
    char answer = 0;
    // Shutting down the write side marks the end of the message, since serve reads until recv
    // returns 0. Connecting and sending are not enough: without the answer byte the launch counts
    // as not forwarded.
    const bool ok = address.isValid() && ::connect (fd, address.get(), address.size()) == 0
                    && sendAll (fd, text, std::strlen (text)) && ::shutdown (fd, SHUT_WR) == 0
                    && ::recv (fd, &answer, 1, 0) == 1 && answer == ack;
    ::close (fd);
    return ok;
}

void SingleInstance::listen()
{
    pollfd fds[2] { { listenFd, POLLIN, 0 }, { wakeFds[0], POLLIN, 0 } };
    for (;;)
    {
        if (::poll (fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        // Tested before the socket, so a stop request wins over a client that is waiting to be
        // accepted.
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;

        const int client = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
        {
            serve (client);
            ::close (client);
        }
    }
}

void SingleInstance::serve (int client)
{
    if (! isSameUser (client))
        return;

    // Clients are served one by one, so a silent one would otherwise hold up the rest. The limit
    // applies to each receive, not to the whole message.
    setReceiveTimeout (client, 2000);
    juce::MemoryBlock message;
    char buffer[4096];
    for (;;)
    {
        const auto got = ::recv (client, buffer, sizeof (buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return;
        if (got == 0)
            break;
        message.append (buffer, (size_t) got);
        // 65536 bytes are accepted; one more ends the exchange without an answer.
        if (message.getSize() > maxMessageBytes)
            return;
    }

    // Acknowledged only once the message thread has run it: a command line still queued when the
    // instance stops listening (it is quitting) is refused instead, and the launch that sent it
    // retries until it becomes the next instance.
    std::weak_ptr<Receiver> target = receiver;
    // The queued call keeps its own share of the handoff, so it can still run after this object is
    // gone. It holds the receiver only weakly, so it cannot prolong its life.
    auto handoff = pendingHandoff;
    const auto commandLine = juce::String::fromUTF8 (static_cast<const char*> (message.getData()),
                                                     (int) message.getSize());
    {
        std::lock_guard<std::mutex> guard (handoff->lock);
        handoff->waiting = true;
    }
    juce::MessageManager::callAsync ([target, handoff, commandLine]
    {
        {
            std::lock_guard<std::mutex> guard (handoff->lock);
            handoff->waiting = false;
            if (handoff->refused)
                return;
            handoff->taken = true;
        }
        // Sent before the receiver runs, so the other launch need not wait for the receiver's work
        // to finish.
        handoff->changed.notify_all();
        if (auto r = target.lock(); r != nullptr && *r)
            (*r) (commandLine);
    });

    std::unique_lock<std::mutex> guard (handoff->lock);
    handoff->changed.wait (guard, [&handoff] { return handoff->taken || handoff->refused; });
    if (handoff->taken)
    {
        // The same Handoff serves the next client, so taken is cleared. Refused is not, so a
        // stopped instance stays stopped.
        handoff->taken = false;
        sendAll (client, &ack, 1);
    }
}

bool SingleInstance::hasCommandLineWaiting() const
{
    std::lock_guard<std::mutex> guard (pendingHandoff->lock);
    return pendingHandoff->waiting && ! pendingHandoff->refused;
}

void SingleInstance::stopListening()
{
    {
        // Refusing comes before the join. The listener may be waiting in serve for the message
        // thread, and if that thread is the one calling here, joining first would block both
        // forever.
        std::lock_guard<std::mutex> guard (pendingHandoff->lock);
        pendingHandoff->refused = true;
    }
    pendingHandoff->changed.notify_all();
    if (listener.joinable())
    {
        const char wake = 0;
        [[maybe_unused]] const auto written = ::write (wakeFds[1], &wake, 1);
        listener.join();
    }
    if (listenFd >= 0)
        ::unlink (FolderAddress (folder).path());
    receiver.reset();
    // Resetting to -1 lets this run again, as it does when the destructor follows an explicit
    // stop.
    for (int* fd : { &listenFd, &wakeFds[0], &wakeFds[1] })
    {
        if (*fd >= 0)
            ::close (*fd);
        *fd = -1;
    }
}
} // namespace platform
