#include "products/dvk/MidiExport.h"

#include "core/NamedIdentifier.h"
#include "core/ShownText.h"
#include "platform/FileWriting.h"
#include "products/dvk/VarToInt.h"
#include "products/music/LeadingInteger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace dvk
{
namespace
{
namespace exportIds
{
constexpr utils::NamedIdentifier<"barList"> barList {};
constexpr utils::NamedIdentifier<"barNumber"> barNumber {};
constexpr utils::NamedIdentifier<"length"> length {};
constexpr utils::NamedIdentifier<"meter"> meter {};
constexpr utils::NamedIdentifier<"staffList"> staffList {};
constexpr utils::NamedIdentifier<"header"> header {};
constexpr utils::NamedIdentifier<"fullInstrumentName"> fullInstrumentName {};
constexpr utils::NamedIdentifier<"shortInstrumentName"> shortInstrumentName {};
constexpr utils::NamedIdentifier<"staffBarList"> staffBarList {};
constexpr utils::NamedIdentifier<"potList"> potList {};
constexpr utils::NamedIdentifier<"position"> position {};
constexpr utils::NamedIdentifier<"duration"> duration {};
constexpr utils::NamedIdentifier<"voice"> voice {};
constexpr utils::NamedIdentifier<"noteList"> noteList {};
constexpr utils::NamedIdentifier<"pitch"> pitch {};
constexpr utils::NamedIdentifier<"tied"> tied {};
constexpr utils::NamedIdentifier<"commandList"> commandList {};
constexpr utils::NamedIdentifier<"text"> text {};
}

// The writer stores whole ticks as ints; longer payloads cannot be written.
constexpr double maxExportFileTicks = std::numeric_limits<int>::max() / 4.0;
// A delta time is a variable-length number of at most four bytes: neither readers nor the
// framework's writer handle a longer gap between two events of a track.
constexpr juce::int64 maxDeltaTicks = 0x0FFFFFFF;

/** A whole number written in digits alone (no sign, point or sum), at most the largest int; or -1. */
int plainWholeNumber (const juce::String& text)
{
    const auto digits = text.trim();
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return -1;
    const auto value = digits.trimCharactersAtStart ("0").length() > 10 ? std::numeric_limits<juce::int64>::max() : digits.getLargeIntValue();
    return (int) std::min<juce::int64> (value, std::numeric_limits<int>::max());
}

void readMeter (const juce::String& meter, ScorePayloadBarInfo& bar)
{
    bar.meter = meter;
    if (! bar.hasMeter())
        return;
    const auto slash = meter.indexOfChar ('/');
    bar.numerator = slash < 0 ? -1 : plainWholeNumber (meter.substring (0, slash));
    bar.denominator = slash < 0 ? -1 : plainWholeNumber (meter.substring (slash + 1));
}

// Calls back with every bar object of a staff whose bar is in the bar list, with that bar.
template <typename Visit>
void forEachKnownBar (const juce::var& staffBarList, const PayloadBars& bars, const BarIndexByNumber& barIndex, Visit visit)
{
    const auto* list = staffBarList.getArray();
    if (list == nullptr)
        return;
    for (const auto& staffBar : *list)
    {
        if (! isJsonObject (staffBar))
            continue;
        const auto found = barIndex.find (varToInt (staffBar[exportIds::barNumber]));
        if (found != barIndex.end())
            visit (staffBar, bars[found->second]);
    }
}

template <typename Visit>
void forEachObjectIn (const juce::var& list, Visit visit)
{
    if (const auto* array = list.getArray())
        for (const auto& entry : *array)
            if (isJsonObject (entry))
                visit (entry);
}

// A time signature in a MIDI file keeps its top number in one byte and its bottom number as a
// power of two; any other meter would be written as a different one.
juce::Result checkMeterFitsFile (const ScorePayloadBarInfo& bar)
{
    juce::String reason;
    if (bar.numerator < 0 || bar.denominator < 0)
        reason = "it is not two whole numbers joined by \"/\"";
    else if (bar.numerator == 0)
        reason = "its top number is 0";
    else if (bar.denominator == 0)
        reason = "its bottom number is 0";
    else if (bar.numerator > 255)
        reason = "its top number is above 255";
    else if (! juce::isPowerOfTwo (bar.denominator))
        reason = "its bottom number is not a power of two";
    if (reason.isEmpty())
        return juce::Result::ok();
    return juce::Result::fail ("The meter " + bar.meter + " of bar " + juce::String (bar.barNumber) + " cannot be written to a MIDI file: "
                               + reason + ".");
}

juce::Result makeConductorTrack (const PayloadBars& bars, juce::MidiMessageSequence& track)
{
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    int lastNumerator = 0, lastDenominator = 0;
    for (const auto& bar : bars)
    {
        if (! bar.hasMeter())
            continue;
        if (bar.numerator == lastNumerator && bar.denominator == lastDenominator)
            continue;
        if (const auto fits = checkMeterFitsFile (bar); fits.failed())
            return fits;
        track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (bar.numerator, bar.denominator), bar.startFileTicks);
        lastNumerator = bar.numerator;
        lastDenominator = bar.denominator;
    }
    return juce::Result::ok();
}

/** The last bar, in list order, that starts at or before a file tick. */
const ScorePayloadBarInfo& barAt (const PayloadBars& bars, double fileTicks)
{
    const auto* found = &bars.front();
    for (const auto& bar : bars)
        if (bar.startFileTicks <= fileTicks)
            found = &bar;
    return *found;
}

int barNumberAt (const PayloadBars& bars, double fileTicks)
{
    return barAt (bars, fileTicks).barNumber;
}

juce::Result refuseTrack (const juce::String& trackText, const juce::String& fault)
{
    return juce::Result::fail (trackText + " cannot be written to a MIDI file: " + fault);
}

/** Refuses a track with an event beyond what the writer's ticks hold or after a longer silence
    than one delta time holds; the framework would write either as a file no reader takes. The
    framework measures each delta from the event before, an early (negative) one included. */
juce::Result checkTrackTimes (const juce::MidiMessageSequence& track, const juce::String& trackText, const PayloadBars& bars)
{
    double lastTick = 0;
    for (const auto* event : track)
    {
        const auto time = event->message.getTimeStamp();
        if (std::abs (time) > std::numeric_limits<int>::max())
            return juce::Result::fail ("Score payload is too long to export.");
        const auto tick = std::round (time);
        if (tick - lastTick > (double) maxDeltaTicks)
            return juce::Result::fail (trackText + " cannot be written to a MIDI file: it is silent for "
                                       + juce::String ((juce::int64) (tick - lastTick)) + " ticks before its event in bar "
                                       + juce::String (barNumberAt (bars, time)) + ", and a MIDI file holds at most "
                                       + juce::String (maxDeltaTicks) + " ticks between two events.");
        lastTick = tick;
    }
    return juce::Result::ok();
}

/** A note a MIDI file cannot hold as the score has it is refused, never left out or written as
    another: a pitch outside 0 to 127, or a length of 0 or below (whose note-off would come at or
    before its note-on, so readers drop it or the whole track). */
juce::Result checkStaffNotes (const juce::var& staffBarList, const PayloadBars& bars, const BarIndexByNumber& barIndex,
                              const juce::String& trackText)
{
    juce::String fault;
    forEachKnownBar (staffBarList, bars, barIndex, [&] (const juce::var& staffBar, const ScorePayloadBarInfo& bar) {
        forEachObjectIn (staffBar[exportIds::potList], [&] (const juce::var& pot) {
            const auto length = varToInt (pot[exportIds::duration]);
            const auto where = "its note at position " + juce::String (varToInt (pot[exportIds::position])) + " of bar "
                               + juce::String (bar.barNumber);
            forEachObjectIn (pot[exportIds::noteList], [&] (const juce::var& note) {
                const auto pitch = varToInt (note[exportIds::pitch]);
                if (fault.isNotEmpty())
                    return;
                if (pitch < 0 || pitch > 127)
                    fault = where + " has the pitch " + juce::String (pitch) + ", and a MIDI file holds pitches 0 to 127.";
                else if (length <= 0)
                    fault = where + " lasts " + juce::String (length) + " ticks, and a note in a MIDI file lasts at least 1 tick.";
            });
        });
    });
    return fault.isEmpty() ? juce::Result::ok() : refuseTrack (trackText, fault);
}

// Every channel but 10, which players keep for percussion. A staff writes to the first; a note
// goes to a later one only while its pitch already sounds on the earlier ones.
constexpr std::array<int, 15> noteChannels { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16 };

struct ChannelNote
{
    ScoreNote note;
    int channel = 1;
};

juce::String whereNoteStarts (const ScoreNote& note, const PayloadBars& bars)
{
    const auto& bar = barAt (bars, (double) note.start * fileTicksPerHostTick);
    return "its note at position " + juce::String (note.start - bar.startTicks) + " of bar " + juce::String (bar.barNumber);
}

/** The merged notes in order of start, each on the first channel where its pitch is silent at its
    start. One channel never holds two sounding notes of one pitch: readers pair a note-off with the
    earliest open note-on of its pitch, or end the first note at the second's start, and either way
    the notes of two voices in unison would change their lengths. */
juce::Result assignChannels (std::vector<ScoreNote> notes, const PayloadBars& bars, const juce::String& trackText,
                             std::vector<ChannelNote>& placed)
{
    std::stable_sort (notes.begin(), notes.end(), [] (const auto& a, const auto& b) { return a.start < b.start; });
    std::array<std::array<juce::int64, 128>, noteChannels.size()> soundingUntil {};
    for (auto& ends : soundingUntil)
        ends.fill (std::numeric_limits<juce::int64>::min());
    placed.clear();
    placed.reserve (notes.size());
    for (const auto& note : notes)
    {
        if (note.duration <= 0)
            return refuseTrack (trackText, whereNoteStarts (note, bars) + " lasts " + juce::String (note.duration)
                                               + " ticks with the notes tied to it, and a note in a MIDI file lasts at least 1 tick.");
        const auto free = std::find_if (soundingUntil.begin(), soundingUntil.end(),
                                        [&] (const auto& ends) { return ends[(size_t) note.pitch] <= note.start; });
        if (free == soundingUntil.end())
            return refuseTrack (trackText, whereNoteStarts (note, bars) + " would sound with " + juce::String (noteChannels.size())
                                               + " others of its pitch, and a MIDI file holds one on each of its "
                                               + juce::String (noteChannels.size()) + " channels for notes.");
        (*free)[(size_t) note.pitch] = note.start + note.duration;
        placed.push_back ({ note, noteChannels[(size_t) (free - soundingUntil.begin())] });
    }
    return juce::Result::ok();
}

/** Channel 1, and every other channel a note took. */
std::vector<int> channelsOf (const std::vector<ChannelNote>& notes)
{
    std::vector<int> channels { 1 };
    for (const auto& placed : notes)
        if (std::find (channels.begin(), channels.end(), placed.channel) == channels.end())
            channels.push_back (placed.channel);
    std::sort (channels.begin(), channels.end());
    return channels;
}

juce::String trackName (const juce::var& staff, int number)
{
    const auto& header = staff[exportIds::header];
    if (isJsonObject (header))
        for (const auto* id : { &exportIds::fullInstrumentName.get(), &exportIds::shortInstrumentName.get() })
            if (const auto name = header[*id].toString().trim(); name.isNotEmpty())
                return name;
    return "Track " + juce::String (number);
}

void appendCommand (juce::MidiMessageSequence& track, const juce::String& text, double time, int channel)
{
    const auto comma = text.indexOfChar (',');
    if (comma < 0)
        return;
    const auto value = music::leadingInteger (text.substring (comma + 1).trim());
    if (const auto c = text.indexOfChar ('C'); c >= 0)
    {
        const auto controller = music::leadingInteger (text.substring (c + 1, comma).trim());
        if (controller >= 0 && controller <= 127)
            track.addEvent (juce::MidiMessage::controllerEvent (channel, controller, juce::jlimit (0, 127, value)), time);
    }
    else if (text.containsChar ('B'))
    {
        const auto wide = value >= 0 && value <= 127 ? value + value * 128 : value;
        track.addEvent (juce::MidiMessage::pitchWheel (channel, juce::jlimit (0, 16383, wide)), time);
    }
}
} // namespace

juce::Result readPayloadBars (const juce::var& barList, PayloadBars& bars, BarIndexByNumber& barIndex,
                              double& totalFileTicks)
{
    bars.clear();
    barIndex.clear();
    totalFileTicks = 0;
    if (! barList.isArray())
        return juce::Result::fail ("Score payload is missing the bar list.");
    juce::int64 startTicks = 0;
    forEachObjectIn (barList, [&] (const juce::var& entry) {
        ScorePayloadBarInfo bar;
        bar.barNumber = varToInt (entry[exportIds::barNumber]);
        bar.length = varToInt (entry[exportIds::length]);
        readMeter (entry[exportIds::meter].toString(), bar);
        bar.startTicks = startTicks;
        bar.startFileTicks = (double) startTicks * fileTicksPerHostTick;
        startTicks += bar.length;
        barIndex[bar.barNumber] = bars.size();
        bars.push_back (bar);
    });
    if (bars.empty())
        return juce::Result::fail ("Score payload contains no bars in the selection.");
    totalFileTicks = (double) startTicks * fileTicksPerHostTick;
    return juce::Result::ok();
}

std::vector<ScoreNote> collectStaffNotes (const juce::var& staffBarList, const PayloadBars& bars,
                                          const BarIndexByNumber& barIndex)
{
    std::vector<ScoreNote> notes;
    forEachKnownBar (staffBarList, bars, barIndex, [&] (const juce::var& staffBar, const ScorePayloadBarInfo& bar) {
        forEachObjectIn (staffBar[exportIds::potList], [&] (const juce::var& pot) {
            const auto start = bar.startTicks + varToInt (pot[exportIds::position]);
            const auto duration = varToInt (pot[exportIds::duration]);
            const auto voice = varToInt (pot[exportIds::voice]);
            forEachObjectIn (pot[exportIds::noteList], [&] (const juce::var& note) {
                const auto pitch = varToInt (note[exportIds::pitch]);
                if (pitch >= 0 && pitch <= 127)
                    notes.push_back ({ start, duration, pitch, voice, (bool) note[exportIds::tied] });
            });
        });
    });
    return notes;
}

std::vector<ScoreNote> mergeTiedNotes (const std::vector<ScoreNote>& notes)
{
    std::vector<ScoreNote> merged;
    merged.reserve (notes.size());
    // A chord can hold one pitch twice (E sharp and F), so a voice and pitch can have several ties
    // open at once: each joins its own continuation.
    std::map<std::pair<int, int>, std::vector<size_t>> openTies;
    for (const auto& note : notes)
    {
        auto& open = openTies[std::make_pair (note.voice, note.pitch)];
        const auto endOf = [&merged] (size_t index) { return merged[index].start + merged[index].duration; };
        const auto continued = std::find_if (open.begin(), open.end(),
                                             [&] (size_t index) { return std::abs (note.start - endOf (index)) <= 2; });
        if (continued != open.end())
        {
            const auto index = *continued;
            open.erase (continued);
            auto& previous = merged[index];
            previous.duration = note.start + note.duration - previous.start;
            previous.tied = note.tied;
            if (note.tied)
                open.push_back (index);
            continue;
        }
        // A tie the note starts after is to a note that is not there: it is dropped. One the note
        // starts within (its chord-mate) stays open.
        open.erase (std::remove_if (open.begin(), open.end(), [&] (size_t index) { return note.start >= endOf (index); }), open.end());
        merged.push_back (note);
        if (note.tied)
            open.push_back (merged.size() - 1);
    }
    return merged;
}

void forEachMergedNote (const juce::var& staffBarList, const PayloadBars& bars, const BarIndexByNumber& barIndex,
                        const MergedNoteCallback& callback)
{
    if (! callback)
        return;
    for (const auto& note : mergeTiedNotes (collectStaffNotes (staffBarList, bars, barIndex)))
        callback ((double) note.start * fileTicksPerHostTick, (double) (note.start + note.duration) * fileTicksPerHostTick,
                  note.pitch);
}

juce::Result appendStaffBarsToMidiTrack (juce::MidiMessageSequence& track, const juce::var& staffBarList,
                                         const PayloadBars& bars, const BarIndexByNumber& barIndex, const juce::String& trackText)
{
    std::vector<ChannelNote> notes;
    if (const auto placed = assignChannels (mergeTiedNotes (collectStaffNotes (staffBarList, bars, barIndex)), bars, trackText, notes);
        placed.failed())
        return placed;
    juce::MidiMessageSequence commands;
    appendCommandEvents (commands, staffBarList, bars, barIndex, channelsOf (notes));

    // The sequence inserts each event after the last one not later than it, searching from its end:
    // events added in time order cost nothing to place, where each command added after every note
    // would search back through them. Merged in time order, notes before commands at one time, they
    // stand as adding the notes and then the commands would leave them.
    std::vector<juce::MidiMessage> noteEvents;
    noteEvents.reserve (notes.size() * 2);
    for (const auto& [note, channel] : notes)
    {
        noteEvents.push_back (juce::MidiMessage::noteOn (channel, note.pitch, (juce::uint8) 100)
                                  .withTimeStamp ((double) note.start * fileTicksPerHostTick));
        noteEvents.push_back (juce::MidiMessage::noteOff (channel, note.pitch, (juce::uint8) 0)
                                  .withTimeStamp ((double) (note.start + note.duration) * fileTicksPerHostTick));
    }
    const auto earlier = [] (const auto& a, const auto& b) { return a.getTimeStamp() < b.getTimeStamp(); };
    std::stable_sort (noteEvents.begin(), noteEvents.end(), earlier);
    auto next = noteEvents.begin();
    for (const auto* command : commands)
    {
        for (; next != noteEvents.end() && ! earlier (command->message, *next); ++next)
            track.addEvent (*next);
        track.addEvent (command->message);
    }
    for (; next != noteEvents.end(); ++next)
        track.addEvent (*next);
    return juce::Result::ok();
}

void appendCommandEvents (juce::MidiMessageSequence& track, const juce::var& staffBarList, const PayloadBars& bars,
                          const BarIndexByNumber& barIndex, const std::vector<int>& channels)
{
    forEachKnownBar (staffBarList, bars, barIndex, [&] (const juce::var& staffBar, const ScorePayloadBarInfo& bar) {
        forEachObjectIn (staffBar[exportIds::commandList], [&] (const juce::var& command) {
            const auto time = varToInt (command[exportIds::position]) * fileTicksPerHostTick + bar.startFileTicks;
            for (const auto channel : channels)
                appendCommand (track, command[exportIds::text].toString(), time, channel);
        });
    });
}

juce::Result encodeMidiFile (const juce::var& payload, juce::MemoryBlock& bytes)
{
    if (! isJsonObject (payload))
        return juce::Result::fail ("Score payload is not a JSON object.");
    PayloadBars bars;
    BarIndexByNumber barIndex;
    double totalFileTicks = 0;
    if (const auto read = readPayloadBars (payload[exportIds::barList], bars, barIndex, totalFileTicks); read.failed())
        return read;
    if (std::abs (totalFileTicks) > maxExportFileTicks)
        return juce::Result::fail ("Score payload is too long to export.");
    const auto* staves = payload[exportIds::staffList].getArray();
    if (staves == nullptr || staves->isEmpty())
        return juce::Result::fail ("Score payload contains no staves to export.");

    juce::MidiMessageSequence conductor;
    if (const auto meters = makeConductorTrack (bars, conductor); meters.failed())
        return meters;
    if (const auto times = checkTrackTimes (conductor, "The meter track", bars); times.failed())
        return times;

    juce::MidiFile file;
    file.setTicksPerQuarterNote (960);
    file.addTrack (conductor);
    int number = 0;
    auto result = juce::Result::ok();
    forEachObjectIn (payload[exportIds::staffList], [&] (const juce::var& staff) {
        if (result.failed())
            return;
        const auto name = trackName (staff, ++number);
        const auto trackText = "The track " + utils::quoted (name);
        if (result = checkStaffNotes (staff[exportIds::staffBarList], bars, barIndex, trackText); result.failed())
            return;
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::textMetaEvent (3, name), 0);
        if (result = appendStaffBarsToMidiTrack (track, staff[exportIds::staffBarList], bars, barIndex, trackText); result.failed())
            return;
        track.updateMatchedPairs();
        result = checkTrackTimes (track, trackText, bars);
        file.addTrack (track);
    });
    if (result.failed())
        return result;

    juce::MemoryOutputStream stream (bytes, false);
    if (! file.writeTo (stream, 1))
        return juce::Result::fail ("Could not encode MIDI file.");
    stream.flush();
    return juce::Result::ok();
}

juce::Result writeMidiFile (const juce::File& file, const juce::var& payload)
{
    juce::MemoryBlock bytes;
    if (const auto encoded = encodeMidiFile (payload, bytes); encoded.failed())
        return encoded;
    if (! platform::replaceFileContent (file, bytes.getData(), bytes.getSize(), false))
        return juce::Result::fail ("Could not write MIDI file to disk: " + utils::shownPath (file.getFullPathName()));
    return juce::Result::ok();
}
} // namespace dvk
