#pragma once

#include "ui/TypedMessageListener.h"
#include "ui/TypedMessageSender.h"

namespace lmv::ruler
{
/** The ruler's request to zoom: keep the tick under x in place at the new zoom. */
struct RulerMsg
{
    float tick = 0.0f;  ///< global tick under the anchor, unrounded
    float x = 0.0f;     ///< the anchor's x in the ruler
    float zoomX = 0.0f; ///< px per tick, unclamped
    juce::int32 type = 0;
};

class RulerMsgListener : public gfx::MessageListener<RulerMsg>
{
};

class RulerMsgSender : public gfx::MessageSender<RulerMsg>
{
};
} // namespace lmv::ruler
