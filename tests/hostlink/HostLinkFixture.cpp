/*
 * Gives link tests their shared set-up: dialog messages are collected in a list, the manager is
 * built on first use, and callbacks store results by name for tests to wait on. Both the dialog
 * answerer and the recording callbacks point at the fixture, so teardown drops the link first,
 * lets pending messages run, and only then clears the answerer.
 */
#include "HostLinkFixture.h"

namespace ov::test
{
HostLinkFixture::HostLinkFixture()
{
    gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& message)
    {
        boxes.push_back (message);
        return 0;
    });
}

HostLinkFixture::~HostLinkFixture()
{
    link.reset();
    // Let posted token updates, callbacks and boxes of this test run before the next one starts.
    pumpFor (20);
    gfx::setDialogAnswerer ({});
}

comm::WebSocketManager& HostLinkFixture::manager (int port)
{
    // The port counts only in the call that creates the manager; later calls return the same one
    // whatever they pass.
    if (link == nullptr)
        link = std::make_unique<comm::WebSocketManager> (state, port != 0 ? port : server.port());
    return *link;
}

comm::WebSocketSession::Callback HostLinkFixture::recordAs (const juce::String& name)
{
    return [this, name] (juce::var result)
    {
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            callbackOffMessageThread = true;
        results[name] = result;
    };
}

bool HostLinkFixture::waitForRequests (size_t count, int timeoutMs)
{
    return runUntil ([&] { return server.requests().size() >= count; }, timeoutMs);
}

juce::var HostLinkFixture::tagged (const juce::String& tag, const juce::String& transportAction)
{
    auto* object = new juce::DynamicObject();
    juce::var holder (object);
    object->setProperty ("tag", tag);
    if (transportAction.isNotEmpty())
        object->setProperty ("transportAction", transportAction);
    return holder;
}
} // namespace ov::test
