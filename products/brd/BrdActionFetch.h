#pragma once

#include "hostlink/WebSocketAction.h"

namespace brd
{
/** Asks the host plug-in for the bars, staves and chord symbols of the selected passage. */
class BrdActionFetch final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "fetch"; }
};
} // namespace brd
