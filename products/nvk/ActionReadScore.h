#pragma once

#include "hostlink/WebSocketAction.h"

namespace nvk
{
/** Reads notes, signatures or text objects of the score for a read tool. */
class ActionReadScore final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "readScore"; }
};
} // namespace nvk
