/*
 * Runs a node script as a second opinion on MIDI files and hands its answers back as juce values.
 * Tests build a description with the static helpers: note and event make the events, file wraps
 * them in tracks and a header. write saves that description as JSON and has the script turn it
 * into a MIDI file; read asks the script for its reading of a file. Both go through run, which
 * throws when the script does not start, end or succeed, and both need the script that the
 * constructor checks for.
 */
#include "MidiOracle.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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
    if (! oracleScript().existsAsFile())
        throw std::runtime_error ("no MIDI oracle at " + oracleScript().getFullPathName().toStdString()
                                  + ": run the dvk.installMidiOracle test first (ctest installs it)");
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
    // A test goes no further on an answer the oracle never gave: it would index an empty reading,
    // or wait for a file that was never written.
    if (! node.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        throw std::runtime_error ("the MIDI oracle's node did not start");
    // Read to the end before waiting: a long answer could otherwise fill the pipe and keep node
    // from exiting. Error output is mixed in, so the messages below can quote it.
    const auto output = node.readAllProcessOutput();
    // Its exit code is known only once it has ended.
    if (! node.waitForProcessToFinish (hangLimitMs))
        throw std::runtime_error ("the MIDI oracle did not end: " + output.trim().toStdString());
    if (node.getExitCode() != 0)
        throw std::runtime_error ("the MIDI oracle failed (exit code " + std::to_string (node.getExitCode()) + "): " + output.trim().toStdString());
    return output;
}

juce::File MidiOracle::write (const juce::String& name, const juce::var& description) const
{
    const auto json = temp.getChildFile (name + ".json");
    json.replaceWithText (juce::JSON::toString (description));
    const auto midi = temp.getChildFile (name);
    run ({ "write", json.getFullPathName(), midi.getFullPathName() });
    if (! midi.existsAsFile())
        throw std::runtime_error ("the MIDI oracle wrote no " + midi.getFullPathName().toStdString());
    return midi;
}

juce::var MidiOracle::read (const juce::File& file) const
{
    const auto output = run ({ "read", file.getFullPathName() });
    const auto reading = juce::JSON::parse (output);
    // Text that is no JSON parses to a void var, whose properties are void too, so this check
    // catches broken text as well as a wrong shape.
    if (! reading["header"].isObject() || ! reading["tracks"].isArray())
        throw std::runtime_error ("the MIDI oracle's reading has no header and tracks: " + output.substring (0, 400).toStdString());
    return reading;
}

juce::Array<juce::var> MidiOracle::note (int channel, int pitch, int velocity, int on, int off)
{
    // The kit counts channels from 1, the description from 0: channel 10 is written as 9.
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
        // Ticks count from the start of the track and notes may be added out of order, so the end
        // is the largest tick, not the last event's. Notes at 0 to 960 and then 0 to 480 end the
        // track at 960; an empty track ends at 0.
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
