#pragma once

#include "core/HostTicks.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <map>
#include <vector>

/** A score payload (the host's "fetchMidi" reply) written as a type-1 Standard MIDI File at 960
    ticks a quarter: a conductor track, then one track per staff with its notes, ties merged, and
    the controller and pitch-bend commands written as texts in the score. Host ticks (256 a
    quarter) become 3.75 file ticks. Message thread; nothing is kept between calls. */
namespace dvk
{
struct ScorePayloadBarInfo
{
    int barNumber = 0;
    int length = 0; // host ticks
    int numerator = 0, denominator = 0; // both 0 without a meter; -1 for a side that is no plain whole number
    juce::String meter; // the payload's text, for messages
    /** The host sends an empty text for a bar without a time signature. */
    bool hasMeter() const { return meter.trim().isNotEmpty(); }
    juce::int64 startTicks = 0;
    double startFileTicks = 0;
};

struct ScoreNote
{
    juce::int64 start = 0; // host ticks from the payload start
    juce::int64 duration = 0;
    int pitch = 0;
    int voice = 0;
    bool tied = false;
};

using PayloadBars = std::vector<ScorePayloadBarInfo>;
/** Bar number to index in PayloadBars; a repeated number names its later bar. */
using BarIndexByNumber = std::map<int, size_t>;
using MergedNoteCallback = std::function<void (double startFileTicks, double endFileTicks, int pitch)>;

constexpr double fileTicksPerHostTick = 960.0 / utils::ticksPerQuarter;

/** Writes the payload's file, replacing any file of that name; nothing is written on failure. A note
    the file cannot hold as the score has it (a pitch outside 0..127, a length of 0 or below, more
    notes of its pitch sounding at once than the file has channels for) fails the export with a
    text naming its track, bar and position. */
juce::Result writeMidiFile (const juce::File& file, const juce::var& payload);
/** The file's bytes. */
juce::Result encodeMidiFile (const juce::var& payload, juce::MemoryBlock& bytes);

/** Reads "barList"; totalFileTicks receives the length of all bars. */
juce::Result readPayloadBars (const juce::var& barList, PayloadBars& bars, BarIndexByNumber& barIndex,
                              double& totalFileTicks);
/** One staff's notes in payload order; bars missing from the bar list and pitches outside 0..127 are skipped. */
std::vector<ScoreNote> collectStaffNotes (const juce::var& staffBarList, const PayloadBars& bars,
                                          const BarIndexByNumber& barIndex);
/** Joins each chain of tied notes of one pitch and voice whose parts start within 2 host ticks of the previous end. */
std::vector<ScoreNote> mergeTiedNotes (const std::vector<ScoreNote>& notes);
void forEachMergedNote (const juce::var& staffBarList, const PayloadBars& bars, const BarIndexByNumber& barIndex,
                        const MergedNoteCallback& callback);
/** A staff's merged notes and its commands. Every note goes to channel 1 unless its pitch is
    already sounding there (two voices in unison): then to the next channel where it is not, so
    each note keeps its length in the file. Fails, naming the track (trackText) and the note's bar
    and position, for a note no channel can hold. */
juce::Result appendStaffBarsToMidiTrack (juce::MidiMessageSequence& track, const juce::var& staffBarList,
                                         const PayloadBars& bars, const BarIndexByNumber& barIndex, const juce::String& trackText);
/** Controller ("~C7,100") and pitch-bend ("~B0,64") events from a staff's command texts, each
    written on every channel given (the channels the staff's notes use). */
void appendCommandEvents (juce::MidiMessageSequence& track, const juce::var& staffBarList, const PayloadBars& bars,
                          const BarIndexByNumber& barIndex, const std::vector<int>& channels);
} // namespace dvk
