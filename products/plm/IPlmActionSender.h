#pragma once

#include <juce_core/juce_core.h>

namespace plm
{
/** How the panel reaches the product. */
class IPlmActionSender
{
public:
    virtual ~IPlmActionSender() = default;

    /** Sends the script's pages to the host; a script with a syntax error is not sent, and its
        message is returned (empty when the script was sent). */
    virtual juce::String applyLayoutScript (const juce::String& script) = 0;
};
} // namespace plm
