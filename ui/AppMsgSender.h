#pragma once

#include "ui/AppMsg.h"
#include "ui/TypedMessageSender.h"

namespace legacy
{
/** Sends AppMsg values to the main product. */
class AppMsgSender : public gfx::MessageSender<AppMsg>
{
};
} // namespace legacy
