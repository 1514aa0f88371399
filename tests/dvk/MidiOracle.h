#pragma once

#include <juce_core/juce_core.h>

namespace ov::test
{
/** Standard MIDI Files written and read by an independent library (npm midi-file, pinned),
    run with node from the folder the test fixture installs it into. Files go to a fresh
    temporary folder of its own. A failure of the oracle (node missing, its packages not installed,
    an answer of another shape) ends the test at once with an exception naming it. */
class MidiOracle
{
public:
    MidiOracle();
    ~MidiOracle();

    /** Writes the description (see oracle/midi-oracle.js) as a file named name; throws when the
        library refuses it. */
    juce::File write (const juce::String& name, const juce::var& description) const;
    /** The library's reading of a file: {"header": ..., "tracks": [[event, ...], ...]}. */
    juce::var read (const juce::File& file) const;

    juce::File folder() const { return temp; }

    /** A note-on and its note-off as description events (channel 1-based, as in the kit). */
    static juce::Array<juce::var> note (int channel, int pitch, int velocity, int on, int off);
    static juce::var event (const juce::String& jsonWithTick);
    /** {"header": {format, numTracks, ticksPerBeat}, "tracks": [...]} with endOfTrack events added. */
    static juce::var file (int format, int ticksPerBeat, juce::Array<juce::Array<juce::var>> tracks);

private:
    juce::String run (const juce::StringArray& args) const;

    juce::File temp;
};
} // namespace ov::test
