#pragma once

#include "hostlink/WebSocketAction.h"

namespace nvk
{
/** Runs a batch of normalised commands on the score; the argument is {"commands": array}. */
class ActionExecuteCommands final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "executeCommands"; }
};
} // namespace nvk
