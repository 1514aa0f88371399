#pragma once

#include "hostlink/WebSocketAction.h"

namespace ivt
{
/** Asks the host plug-in for the working score's file and its instruments. */
class ActionFetchPartList final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "fetchPartList"; }
};

/** One step of the parts procedure: builds one part, or exports one part as PDF. */
class ActionCreateParts final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "partsProcedureRun"; }
};

/** Exports the active score as PDF into its parts folder. */
class ActionCreatePdfFullScore final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "createPdfFullScore"; }
};

/** Opens one part's score file in the host. */
class ActionOpenPart final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "openPart"; }
};
} // namespace ivt
