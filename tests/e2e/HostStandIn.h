#pragma once

#include "RunningProcess.h"
#include "WsTestClient.h"

#include <juce_core/juce_core.h>

#include <memory>

/** The host stand-in program for an end-to-end test, with its control connection. It checks the
    port before it starts anything, and it ends only the process it started. */
class HostStandIn
{
public:
    HostStandIn() = default;
    ~HostStandIn();

    /** Starts the program on the port (0 picks a free one) and connects to it; the error says why
        it could not: who holds the port, or what the program printed before it ended. */
    juce::Result start (const juce::StringArray& options, int port);

    /** Asks the program to end (SIGTERM) and waits for it; does nothing when it never started. */
    void end();

    /** A control command's whole reply. */
    juce::var control (const juce::String& command, std::initializer_list<std::pair<juce::Identifier, juce::var>> fields = {});

    /** Everything the program (and the kits it launched) printed so far. */
    juce::String output() const;

    /** The port the program listens on, once started. */
    int port() const noexcept { return listeningPort; }

private:
    std::unique_ptr<RunningProcess> process;
    ov::test::WsTestClient client;
    int listeningPort = 0;
};
