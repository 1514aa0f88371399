#pragma once

#include "hostsim/session/HostSession.h"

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

    /** Runs "retrieveScore" on the open score's selection, which makes it the working score;
        returns the frame. */
    juce::var takeWorkingScore();

    /** Opens a score written in the stand-in's score format. */
    void openScoreJson (const juce::String& text);
    /** Opens tests/lmvplugin/scores/<name>. */
    void openScoreFixture (const juce::String& name);
    static juce::String fixture (const juce::String& name);

    // Views of the stand-in's score dump; staff 0 is the system staff.
    juce::String staves() const;
    juce::StringArray staffField (const juce::String& field) const;
    juce::Array<juce::var> objectsOf (int staff, int bar, const juce::String& type) const;
    /** The texts in a bar as "<position> <text with its codes>". */
    juce::StringArray textsOf (int staff, int bar) const;

    ScopedTempHome home;
    hostsim::HostSession host;
};

/** A JSON object written as text, e.g. json (R"({"dataStr": "1,0"})"). */
juce::var json (const juce::String& text);
} // namespace ov::test
