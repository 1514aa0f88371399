#pragma once

#include "hostlink/WebSocketAction.h"

namespace otr
{
/** Tags the staves of the score's selection as a new stem: {"newStemId"}. */
class OtrActionAddStemFromSelection final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "addStemFromSelection"; }
};

/** Deletes a stem's tags from the score: {"stemId"}. */
class OtrActionRemoveStem final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "removeStem"; }
};

/** Renders one stem to an audio file (see makeExportPayload). */
class OtrActionExportStems final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "exportStems"; }
};
} // namespace otr
