#pragma once

#include "core/HostTicks.h"
#include "products/dvk/SnapSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Standard MIDI Files turned into the import content: staves of notes in host ticks (256 a
    quarter), quantized and spread over four voices, and the paste content built from it.
    Plain functions of the message thread; nothing is kept between calls. */
namespace dvk
{
struct ImportTimeSig
{
    double time = 0; // file ticks
    int numerator = 4, denominator = 4;
};

struct ImportBarInfo
{
    int barNumber = 1;
    int lengthTicks = utils::ticksPerWhole; // host ticks
    int numerator = 4, denominator = 4;
    double startTime = 0, endTime = 0; // file ticks
};

/** What an import refuses to read, so a crafted file cannot make it allocate without bound. */
struct ImportLimits
{
    static constexpr int maxFileBytes = 4 * 1024 * 1024;
    static constexpr int maxNotes = 500000;
    static constexpr int maxBars = 100000;
    static constexpr juce::int64 maxHostTicks = juce::int64 (1) << 30;
};

/** Whether the path names a regular file (not a folder, named pipe or device). */
bool isRegularFile (const juce::File& file);
/** Reads one regular file into its import content (void on failure). */
juce::Result readMidiFile (const juce::File& file, juce::var& content, const SnapSettings& snap);
/** The same for the bytes of a file. */
juce::Result readMidiData (const void* data, size_t size, juce::var& content, const SnapSettings& snap);

/** Reads several files and merges what could be read; errors receives one line per failed file.
    Succeeds when any file gave notes. */
juce::Result importMidiFiles (const juce::Array<juce::File>& files, juce::var& content, const SnapSettings& snap,
                              juce::StringArray& errors);
/** Appends one file's staves below those already in target; the lengths overlap from tick 0. */
void mergeImportedFiles (juce::var& target, const juce::var& other);
/** The paste content sent to the host: one [ticks, pitch, duration, velocity, voice] per note. */
juce::var buildMidiContent (const juce::var& importContent);

/** The time signatures of a conductor track, after the 4/4 that holds from the start. */
std::vector<ImportTimeSig> readTimeSignatures (const juce::MidiMessageSequence& track);
/** Bars from tick 0 until past maxTime, at most ImportLimits::maxBars; a signature takes
    effect at the first bar starting at or after it. */
std::vector<ImportBarInfo> buildBarTable (const std::vector<ImportTimeSig>& signatures, double ppq, double maxTime);
} // namespace dvk
