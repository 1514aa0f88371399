#pragma once

#include "ui/TypedMessageSender.h"

namespace lmv
{
/** What the velocity tab asks of the key-editor hub: 0 show the velocity lanes, 1 hide them;
    2 and 3 are the hub's own. */
struct KeyEditorHubMsg
{
    static constexpr int showVelocityLanes = 0;
    static constexpr int hideVelocityLanes = 1;

    int value = 0;
};

using KeyEditorHubMsgSender = gfx::MessageSender<KeyEditorHubMsg>;
using KeyEditorHubMsgListener = gfx::MessageListener<KeyEditorHubMsg>;
} // namespace lmv
