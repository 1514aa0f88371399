#pragma once

#include "hostlink/WebSocketAction.h"

namespace lmv::actions
{
/** The controller-curve requests as sent: {"dataStr": text}, no reply wanted. */
class EditCurveSend final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "editCurve"; }
};

class EraseCurveSend final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "eraseCurve"; }
};
} // namespace lmv::actions
