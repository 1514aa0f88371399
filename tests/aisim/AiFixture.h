#pragma once

#include "HttpTestClient.h"

#include "aisim/AiServer.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** JSON helpers for building requests in the order the protocol wants. */
juce::var obj (std::initializer_list<std::pair<juce::Identifier, juce::var>> members);
juce::var arr (std::initializer_list<juce::var> items);

/** A small script: sign-in code "111111", a trial account of 3 credits, and two requests. */
juce::var testScript();

/** A chat body as the kit writes it: system message, history, the user message for the request,
    then one assistant tool call and tool answer per entry of answered (call id, answer text). */
juce::var chatBody (const juce::String& request, const std::vector<std::pair<juce::String, juce::String>>& answered = {},
                    int historyPairs = 0);

/** A stand-in with control enabled, serving on a free loopback port, and a client of it. */
class AiFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override { server.stop(); }

    /** Signs in and returns the token. */
    std::string signIn (const juce::String& email = "ana@example.org");
    /** The headers of a call as the kit sends them: the bearer when there is a token, the content
        type on a POST, the version, and the turn when there is one. */
    static HttpTestClient::Headers kitHeaders (const std::string& token, bool post, const std::string& turn = {});
    /** The headers of a chat request as the kit sends them. */
    static HttpTestClient::Headers chatHeaders (const std::string& token) { return kitHeaders (token, true, "t-1"); }
    HttpTestClient::Reply chat (const std::string& token, const juce::var& body) { return client->post ("/api/nvk/chat", body, chatHeaders (token)); }
    juce::StringArray violations();

    aisim::AiService service { true };
    aisim::AiServer server { service };
    std::unique_ptr<HttpTestClient> client;
};
} // namespace ov::test
