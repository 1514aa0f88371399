#pragma once

#include <juce_core/juce_core.h>

class WebSocketAction;

namespace lmv
{
class ILumivar;

/** Sends the action with the argument {"dataStr": text} through the product, without a reply. */
void sendDataStr (ILumivar& lumivar, WebSocketAction& action, const juce::String& dataStr);
} // namespace lmv
