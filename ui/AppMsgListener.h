#pragma once

#include "ui/AppMsg.h"
#include "ui/TypedMessageListener.h"

namespace legacy
{
/** Receives AppMsg values; senders hold it weakly. */
class AppMsgListener : public gfx::MessageListener<AppMsg>
{
public:
    void handleMessage (const AppMsg& message) override { onAppMsg (message); }
    virtual void onAppMsg (const AppMsg& message) = 0;
};
} // namespace legacy
