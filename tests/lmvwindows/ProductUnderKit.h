#pragma once

#include "core/IActionSender.h"
#include "core/ProductMgr.h"
#include "hostlink/WebSocketAction.h"
#include "products/lmv/model/Lumivar.h"

#include <juce_core/juce_core.h>

namespace ov::test
{
/** The main product as the kit runs it: created and removed by a product manager, its host
    requests recorded and never answered. */
struct ProductUnderKit final : IActionSender
{
    void send (const juce::String&, WebSocketAction& action, bool) override { methods.add (action.getMethodName()); }
    void sendLimited (const juce::String& name, WebSocketAction& action) override { send (name, action, true); }
    void connectRequest (std::function<void (juce::var)>) override {}

    void trigger() { manager.processHostMessageStr ("LMV", "USER_TRIGGER", {}); }
    lmv::Lumivar* product() const { return dynamic_cast<lmv::Lumivar*> (manager.findProduct ("LMV")); }
    lmv::Lumivar& create() { return *dynamic_cast<lmv::Lumivar*> (manager.getOrCreateProduct ("LMV")); }

    juce::StringArray methods;
    ProductMgr manager { this };
};
} // namespace ov::test
