#pragma once

#include "hostlink/WebSocketAction.h"

namespace lmv::actions
{
/** The "noteSound" request of the main product's host plug-in; its argument is {"dataStr": text}. */
class NoteSound final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "noteSound"; }
};
} // namespace lmv::actions
