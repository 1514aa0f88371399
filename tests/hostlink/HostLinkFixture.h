#pragma once

#include "TestHostServer.h"
#include "TestSupport.h"

#include "core/AppState.h"
#include "hostlink/WebSocketManager.h"
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <map>
#include <memory>

namespace ov::test
{
/** A server, a state tree, a manager connected to the server, the message boxes the link shows,
    and the results its callbacks receive. */
class HostLinkFixture : public ::testing::Test
{
protected:
    HostLinkFixture();
    ~HostLinkFixture() override;

    comm::WebSocketManager& manager (int port = 0);

    /** A callback that records its result under the name, checking that it runs on the message thread. */
    comm::WebSocketSession::Callback recordAs (const juce::String& name);
    bool received (const juce::String& name) const { return results.count (name) > 0; }
    bool waitForRequests (size_t count, int timeoutMs = 5000);
    juce::String storedToken() const { return state.tree.getProperty ("webSocketSessionToken", {}).toString(); }

    static juce::var tagged (const juce::String& tag, const juce::String& transportAction = {});

    ScopedTempHome home;
    TestHostServer server;
    AppState state;
    std::vector<juce::String> boxes;
    std::map<juce::String, juce::var> results;
    bool callbackOffMessageThread = false;

private:
    std::unique_ptr<comm::WebSocketManager> link;
};

inline const juce::String noTokenIntro = "{\n"
                                         "          \"message\": \"connect\",\n"
                                         "          \"clientName\": \"Orvanta Tools\",\n"
                                         "          \"handshakeVersion\": \"1.0\",\n"
                                         "          \"plugins\": [\"KLE\"]\n"
                                         "        }";

inline juce::String tokenIntro (const juce::String& token)
{
    return "{\n"
           "          \"message\": \"connect\",\n"
           "          \"clientName\": \"Orvanta Tools\",\n"
           "          \"handshakeVersion\": \"1.0\",\n"
           "          \"sessionToken\": \"" + token + "\"}";
}
} // namespace ov::test
