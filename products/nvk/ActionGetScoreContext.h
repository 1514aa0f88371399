#pragma once

#include "hostlink/WebSocketAction.h"

namespace nvk
{
/** Asks the assistant's host plug-in for the score context of the open score. */
class ActionGetScoreContext final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "getScoreContext"; }
};
} // namespace nvk
