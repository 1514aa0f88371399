#pragma once

#include "hostlink/WebSocketAction.h"

namespace brd
{
/** Has the host take back a write that failed part-way, and says whether the bars it touched
    are as they were. */
class BrdActionUndoWrite final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "undoFailedWrite"; }
};
} // namespace brd
