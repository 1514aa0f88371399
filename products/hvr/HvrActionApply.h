#pragma once

#include "hostlink/WebSocketAction.h"

namespace hvr
{
/** Hands the host each staff's signature and offsets, with the tag to store in the score. */
class ActionApply final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "apply"; }
};
} // namespace hvr
