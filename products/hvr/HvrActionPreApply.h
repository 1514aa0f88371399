#pragma once

#include "hostlink/WebSocketAction.h"

namespace hvr
{
/** Asks the host for each target staff's transposition and clef at the first selected bar. */
class ActionPreApply final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "preApply"; }
};
} // namespace hvr
