#pragma once

#include "hostlink/WebSocketAction.h"

namespace lmv::actions
{
/** The "commandNoteInsert" request of the main product's host plug-in; its argument is {"dataStr": text}. */
class CommandNoteInsert final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "commandNoteInsert"; }
};
} // namespace lmv::actions
