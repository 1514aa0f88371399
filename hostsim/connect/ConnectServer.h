#pragma once

#include "hostsim/connect/ConnectProtocol.h"

#include <thread>

namespace hostsim
{
class ConnectConnection;

/** The host's local WebSocket interface: listens on 127.0.0.1 (port 1898 unless told otherwise;
    0 picks a free port, see port()), speaks ConnectProtocol, injects the faults of the FaultPlan.
    Sockets run on an I/O thread, which a running plug-in never holds up; requests that need the
    host run one at a time on a host thread, through the HostSession's lock. stop() waits for the
    running call, which the call time limit (or HostSession::shutDown) ends, answers every request
    still waiting that the host is closing, and closes each connection once its answers are sent. */
class ConnectServer
{
public:
    static constexpr int defaultPort = 1898;

    explicit ConnectServer (HostSession& host);
    ~ConnectServer();

    /** Empty on success, else why it could not listen. With the fault notListening, it finds a
        free port and leaves it closed, so connecting there is refused. */
    juce::String start (int port = defaultPort);
    void stop();
    int port() const { return boundPort; }

    void setFaults (const FaultPlan& faults) { protocol->setFaults (faults); }
    FaultPlan faults() const { return protocol->faults(); }
    bool lastClientOfferedDeflate() const { return protocol->lastClientOfferedDeflate; }
    /** Accept "hostsimControl" messages (off unless the program was started with --control). */
    void allowControl (bool on) { protocol->allowControl = on; }

private:
    struct Io;

    void acceptNext();
    /** On the sockets' thread: the action for every open connection. */
    template <typename Action>
    void forEachConnection (Action action);

    std::shared_ptr<ConnectProtocol> protocol;
    std::unique_ptr<Io> io;
    std::thread thread, hostThread;
    int boundPort = 0;
};
} // namespace hostsim
