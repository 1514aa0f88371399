#pragma once

#include "hostlink/WebSocketAction.h"

namespace dvk
{
/** The selection's notes as a score payload. */
struct ActionFetchMidi final : WebSocketAction
{
    juce::String getMethodName() override { return "fetchMidi"; }
};

/** The whole score's notes; the host selects the whole score first. */
struct ActionFetchFullScoreMidi final : WebSocketAction
{
    juce::String getMethodName() override { return "fetchFullScoreMidi"; }
};

/** Writes paste content at the host's selection. */
struct ActionPasteMidi final : WebSocketAction
{
    juce::String getMethodName() override { return "pasteMidi"; }
};
} // namespace dvk
