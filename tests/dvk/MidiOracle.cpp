#include "MidiOracle.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
juce::File oracleScript()
{
    return juce::File (OV_DVK_ORACLE_SCRIPT);
}
} // namespace

MidiOracle::MidiOracle() : temp (makeUniqueTempFolder ("dvk-oracle"))
{
    EXPECT_TRUE (oracleScript().existsAsFile()) << "run the dvk.installMidiOracle test first (ctest installs it)";
}

MidiOracle::~MidiOracle()
{
    temp.deleteRecursively();
}

juce::String MidiOracle::run (const juce::StringArray& args) const
{
    juce::ChildProcess node;
    juce::StringArray command { "node", oracleScript().getFullPathName() };
    command.addArray (args);
    if (! node.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        ADD_FAILURE() << "node did not start";
        return {};
    }
    const auto output = node.readAllProcessOutput();
    EXPECT_EQ (node.getExitCode(), 0u) << output;
    return output;
}

juce::File MidiOracle::write (const juce::String& name, const juce::var& description) const
{
    const auto json = temp.getChildFile (name + ".json");
    json.replaceWithText (juce::JSON::toString (description));
    const auto midi = temp.getChildFile (name);
    run ({ "write", json.getFullPathName(), midi.getFullPathName() });
    EXPECT_TRUE (midi.existsAsFile());
    return midi;
}

juce::var MidiOracle::read (const juce::File& file) const
{
    return juce::JSON::parse (run ({ "read", file.getFullPathName() }));
}

juce::Array<juce::var> MidiOracle::note (int channel, int pitch, int velocity, int on, int off)
{
    const auto ch = juce::String (channel - 1);
    return { event (R"({"tick": )" + juce::String (on) + R"(, "type": "noteOn", "channel": )" + ch
                    + R"(, "noteNumber": )" + juce::String (pitch) + R"(, "velocity": )" + juce::String (velocity) + "}"),
             event (R"({"tick": )" + juce::String (off) + R"(, "type": "noteOff", "channel": )" + ch
                    + R"(, "noteNumber": )" + juce::String (pitch) + R"(, "velocity": 0})") };
}

juce::var MidiOracle::event (const juce::String& jsonWithTick)
{
    const auto parsed = juce::JSON::parse (jsonWithTick);
    EXPECT_TRUE (parsed.isObject()) << jsonWithTick;
    return parsed;
}

juce::var MidiOracle::file (int format, int ticksPerBeat, juce::Array<juce::Array<juce::var>> tracks)
{
    juce::Array<juce::var> trackList;
    for (auto& track : tracks)
    {
        int last = 0;
        for (const auto& e : track)
            last = juce::jmax (last, (int) e["tick"]);
        track.add (event (R"({"tick": )" + juce::String (last) + R"(, "type": "endOfTrack"})"));
        trackList.add (juce::var (track));
    }
    auto header = juce::JSON::parse (R"({"format": )" + juce::String (format) + R"(, "numTracks": )"
                                     + juce::String (tracks.size()) + R"(, "ticksPerBeat": )" + juce::String (ticksPerBeat) + "}");
    auto* object = new juce::DynamicObject();
    object->setProperty ("header", header);
    object->setProperty ("tracks", trackList);
    return juce::var (object);
}
} // namespace ov::test
