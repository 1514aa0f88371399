#pragma once

#include "TestSupport.h"

#include "aisim/AiServer.h"
#include "products/nvk/client/NvkHttp.h"

#include <gtest/gtest.h>

namespace nvk::test
{
/** JSON object with members in the given order. */
juce::var object (std::initializer_list<std::pair<juce::Identifier, juce::var>> members);

/** The stand-in's script for these tests: sign-in code "111111", a trial account, and one chat
    request per entry of steps (request text → its steps). */
juce::var clientScript (const juce::var& steps = {}, const juce::var& urls = {});

/** A chat message array as the turn controller builds it, asking the scripted request. */
juce::var chatMessages (const juce::String& request);

/** A stand-in on a free loopback port, with the client pointed at it, and a private home. */
class ServiceFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Loads a script; fails the test when the stand-in refuses it. */
    void loadScript (const juce::var& script);
    /** Signs in straight through the HTTP client and returns the token. */
    juce::String signInDirectly (const juce::String& email = "ana@example.org");
    /** The recorded requests, each {"method", "path", "headers", "body"}. */
    juce::Array<juce::var> records() const;
    /** The value of a header of a recorded request; empty when absent. */
    static juce::String headerOf (const juce::var& record, const juce::String& name);
    /** The names of the headers a recorded request carries, of those the kit sets, in order. */
    static juce::StringArray kitHeadersOf (const juce::var& record);
    /** Runs a request on the message thread's terms and waits for its response. */
    NvkHttpResponse performAndWait (const NvkHttp::Request& request);
    /** Points the client at a loopback port where nothing listens. */
    void useUnreachableService();

    ov::test::ScopedTempHome home;
    aisim::AiService service { true };
    aisim::AiServer server { service };
};
} // namespace nvk::test
