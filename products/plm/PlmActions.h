#pragma once

#include "hostlink/WebSocketAction.h"

namespace plm::PlmActions
{
/** Asks the host plug-in for the score's pages. */
class Init final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "init"; }
};

/** Sends a parsed layout script's pages to be laid out. */
class ApplyLayoutScript final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "applyLayoutScript"; }
};
} // namespace plm::PlmActions
