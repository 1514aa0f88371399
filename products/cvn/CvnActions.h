#pragma once

#include "hostlink/WebSocketAction.h"

/** The five requests of the harp tool, one per routine of its host plug-in. */
namespace cvn
{
class ActionApply final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "apply"; }
};

class ActionApplyPostProcess final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "applyPostProcess"; }
};

class ActionInsertDiagram final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "insertDiagram"; }
};

class ActionUndo final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "undo"; }
};

class ActionRedo final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "redo"; }
};
} // namespace cvn
