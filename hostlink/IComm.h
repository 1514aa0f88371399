#pragma once

#include <juce_core/juce_core.h>

namespace comm
{
/** The host link as the kit core holds it. */
class IComm
{
public:
    /** Hands every new message of the host outbox to the products; returns how many were handled. */
    virtual int processHostOutbox() = 0;
    virtual juce::String readGuestOutbox() = 0;
    virtual void writeGuestOutbox (const juce::String& text) = 0;
    virtual ~IComm() = default;
};
} // namespace comm
