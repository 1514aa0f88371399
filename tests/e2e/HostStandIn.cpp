#include "HostStandIn.h"

#include "TestSupport.h"

namespace
{
const juce::String hostStandInListening ("hostsim listening on 127.0.0.1:");
}

HostStandIn::~HostStandIn()
{
    end();
}

juce::Result HostStandIn::start (const juce::StringArray& options, int port)
{
    // The program would fail to bind anyway; saying who holds the port tells the tester what to stop.
    if (const auto holder = port != 0 ? ov::test::portHolder (port) : juce::String(); holder.isNotEmpty())
        return juce::Result::fail ("port " + juce::String (port) + " is taken by " + holder
                                   + "; the end-to-end tests need it free");

    juce::StringArray arguments { OV_BINARY_DIR "/bin/hostsim", "--port", juce::String (port) };
    arguments.addArray (options);
    process = std::make_unique<RunningProcess> (arguments);
    if (! process->started())
        return juce::Result::fail ("hostsim could not be started");

    const auto portLine = [this] { return output().fromFirstOccurrenceOf (hostStandInListening, false, false); };
    // Waits for the line break too, since output can arrive in pieces: a port read from half a
    // line could be 18 instead of 1898. An early exit ends the wait, so a failed launch is
    // reported at once.
    ov::test::runUntil ([&] { return portLine().contains ("\n") || ! process->isRunning(); });
    if (! portLine().contains ("\n"))
        return juce::Result::fail (process->isRunning() ? "hostsim did not listen in time:\n" + output()
                                                        : "hostsim ended (exit code " + juce::String (process->exitCode())
                                                              + ") before it listened:\n" + output());
    listeningPort = portLine().getIntValue();
    if (const auto error = client.connect (listeningPort))
        return juce::Result::fail ("hostsim's port does not answer: " + juce::String (error.message()));
    return juce::Result::ok();
}

void HostStandIn::end()
{
    if (process == nullptr)
        return;
    process->terminate();
    if (! process->waitForExit (5000))
        process->kill();
}

juce::var HostStandIn::control (const juce::String& command, std::initializer_list<std::pair<juce::Identifier, juce::var>> fields)
{
    auto message = ov::test::jsonObject (fields);
    // Set after the caller's fields, so a field called message or command cannot replace these
    // two.
    message.getDynamicObject()->setProperty ("message", "hostsimControl");
    message.getDynamicObject()->setProperty ("command", command);
    return client.request (message);
}

juce::String HostStandIn::output() const
{
    return process != nullptr ? process->output() : juce::String();
}
