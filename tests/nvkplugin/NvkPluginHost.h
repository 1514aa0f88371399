#pragma once

#include "ProductHost.h"

namespace nvk::test
{
/** The assistant's host plug-in, installed by the kit into a strict stand-in, called directly
    (the host's side) or through the kit over the socket (the kit's side). */
class NvkPluginHost : public ov::test::ProductHost
{
protected:
    NvkPluginHost();

    void openScore (const juce::var& score);

    /** Calls a method of the plug-in in the stand-in, as the companion does, with a JSON argument. */
    juce::var call (const juce::String& method, const juce::var& argument);
    juce::var execute (const juce::var& commands);

    /** Sends one of the kit's requests through the product and waits for its reply. */
    juce::var request (WebSocketAction& action, const juce::var& argument = {});

    juce::var dump() const { return host.dumpScore(); }
};

/** JSON written in a test, single quotes standing for double quotes. */
juce::var json (const juce::String& text);
/** A fixture score from tests/nvkplugin/data, as the stand-in's score file. */
juce::var fixtureScore (const juce::String& fileName);
/** A score of plain 4/4 bars with one single-staff instrument per given name, in the stand-in's format. */
juce::var plainScore (int barCount, const juce::StringArray& staffNames = { "Flute" });
} // namespace nvk::test
