#pragma once

#include "hostsim/session/HostSession.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A simulated host, strict as in every project test, with the companion installed by the kit's
    own installer for a kit whose path holds an apostrophe, double quotes and a backslash (each
    special in the host's language), plus the fixture plug-ins. It trusts the companion's assumed
    members and those a test's own plug-in names. */
class KleHost : public ::testing::Test
{
protected:
    explicit KleHost (const juce::StringArray& alsoTrusted = {});

    hostsim::RunResult call (const juce::String& plugin, const juce::String& method, juce::Array<juce::var> args = {});
    /** KLE's routine with the arguments; fails the test when the run does not return. */
    juce::var kle (const juce::String& method, juce::Array<juce::var> args = {});

    juce::File mailbox (const juce::String& name) const;
    juce::String otherInformation() const;
    void openScoreWith (const juce::String& otherInformation, std::vector<int> barLengths = { 1024 });

    ScopedTempHome home;
    juce::File kitExecutable;
    hostsim::HostSession host;
};
} // namespace ov::test
