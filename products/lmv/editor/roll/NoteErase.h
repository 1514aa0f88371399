#pragma once

#include "hostlink/WebSocketAction.h"

namespace lmv::actions
{
/** The "noteErase" request of the main product's host plug-in; its argument is {"dataStr": text}. */
class NoteErase final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "noteErase"; }
};
} // namespace lmv::actions
