#pragma once

#include "hostlink/WebSocketAction.h"

namespace brd
{
/** Hands the host plug-in the generated notes; it empties the listed bars and writes them. */
class BrdActionWrite final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "write"; }
};
} // namespace brd
