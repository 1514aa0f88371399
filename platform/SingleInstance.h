#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <memory>
#include <thread>

namespace platform
{
/** One running instance per user folder. The first launch holds a lock file in the folder and
    listens on a local socket beside it; a later launch hands its command line over that socket
    and ends. Only processes of the same user are listened to. Claiming needs neither the
    framework nor a message thread, so a later launch ends before it starts either. */
class SingleInstance
{
public:
    enum class Launch
    {
        first,           ///< this process holds the lock and receives later launches
        forwarded,       ///< a running instance took the command line
        lockUnavailable, ///< no lock could be made (unwritable folder); run without one
        noAnswer         ///< another instance holds the lock but did not take the command line
    };

    /** Called on the message thread with each command line a later launch forwards. */
    using Receiver = std::function<void (const juce::String& commandLine)>;

    explicit SingleInstance (const juce::File& folder);
    ~SingleInstance();

    SingleInstance (const SingleInstance&) = delete;
    SingleInstance& operator= (const SingleInstance&) = delete;

    /** Becomes the first instance, or forwards the command line to the one that is.
        Retries until timeoutMs when the running instance is just starting or just ending; the
        default outlasts the kit's bounded shutdown (about 6 s), so a launch refused by a quitting
        kit runs as the next one. The first instance's socket is open at once: later launches wait
        on it until startReceiving. */
    Launch claimOrForward (const juce::String& commandLine, int timeoutMs = 15000);

    /** Hands each later launch's command line to the receiver on the message thread; call it
        once the message thread exists. Does nothing on an instance that holds no socket. */
    void startReceiving (Receiver receiver);

    /** Takes no more command lines while keeping the lock, so a launch made while this process
        ends waits for it to end and then runs as the first instead of being lost. A command line
        received but not yet run on the message thread is refused the same way. */
    void stopListening();

    /** True while a command line received from another launch waits for the message thread. */
    bool hasCommandLineWaiting() const;

    /** Largest command line accepted from another launch, in bytes. */
    static constexpr size_t maxMessageBytes = 64 * 1024;

private:
    bool tryLock();
    bool openSocket();
    bool tryForward (const juce::String& commandLine, int timeoutMs);
    void listen();
    void serve (int client);

    /** One received command line on its way to the message thread: taken there, or refused. */
    struct Handoff
    {
        std::mutex lock;
        std::condition_variable changed;
        bool waiting = false;
        bool taken = false;
        bool refused = false;
    };

    juce::File folder;
    std::shared_ptr<Handoff> pendingHandoff = std::make_shared<Handoff>();
    int lockFd = -1;
    int listenFd = -1;
    int wakeFds[2] { -1, -1 };
    std::shared_ptr<Receiver> receiver;
    std::thread listener;
};
} // namespace platform
