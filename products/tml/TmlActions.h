#pragma once

#include "hostlink/WebSocketAction.h"

/** The five requests of the flute tool, one per routine of its host plug-in. */
namespace tml
{
class TmlActionAutoInsert final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "autoInsert"; }
};

class TmlActionAutoInsertApply final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "autoInsertApply"; }
};

class TmlActionSelectDiagrams final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "selectDiagrams"; }
};

class TmlActionTranspose final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "transpose"; }
};

class TmlActionInsertDiagram final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "insertDiagram"; }
};
} // namespace tml
