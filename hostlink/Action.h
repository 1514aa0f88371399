#pragma once

#include <juce_core/juce_core.h>

namespace comm
{
class Comm;
}

/** A request that travels to the companion plug-in through the file mailbox. */
class Action
{
public:
    virtual ~Action() = default;

    /** The mailbox message type: the code of the handling plug-in, ".", and its routine. */
    virtual juce::String getMethodName() = 0;
    virtual void onStart() {}
    virtual void onBeforeSend (comm::Comm&) {}
    virtual void onSent() {}
    virtual juce::var getPayloadVar() = 0;
    virtual juce::String getPayloadText() = 0;

    void start();
    /** Writes "type|payload" to the guest outbox and asks the companion to read it; false when
        the mailbox could not be written (onSent is then not called). */
    bool sendThroughMailbox (comm::Comm& comm);
};
