#pragma once

#include "hostsim/HostSession.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A strict simulated host holding the companion and the main product's plug-in, both written by
    the kit's own installer into a temporary HOME. */
class LumivarHost : public ::testing::Test
{
protected:
    LumivarHost();

    /** A request as the kit sends it: through the companion's callMethod. */
    hostsim::RunResult request (const juce::String& method, const juce::var& arg);
    /** The request's reply; fails the test when the run does not return. */
    juce::var reply (const juce::String& method, const juce::var& arg);

    ScopedTempHome home;
    hostsim::HostSession host;
};

/** A JSON object written as text, e.g. json (R"({"dataStr": "1,0"})"). */
juce::var json (const juce::String& text);
} // namespace ov::test
