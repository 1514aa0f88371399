#pragma once

#include "hostlink/WebSocketAction.h"

namespace fnc
{
/** The "insertDiagram" request: the fingering, the size and the SVG text to place in the score. */
class FncActionInsertDiagram final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "insertDiagram"; }
};
} // namespace fnc
