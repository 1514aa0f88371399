#pragma once

#include <juce_core/juce_core.h>

/** Receives the host's messages to products (one per new host-outbox line). */
class IProductMessageHandler
{
public:
    virtual void processHostMessageStr (juce::String code, juce::String message, juce::String payload) = 0;

protected:
    ~IProductMessageHandler() = default;
};
