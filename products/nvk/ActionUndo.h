#pragma once

#include "hostlink/WebSocketAction.h"

namespace nvk
{
/** Takes back the last batch the assistant ran, as one step of the host's undo. */
class ActionUndo final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "undo"; }
};
} // namespace nvk
