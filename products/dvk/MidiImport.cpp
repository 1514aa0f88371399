/*
 * Turns the bytes of a Standard MIDI File into a var tree of staves and notes in host ticks, and
 * that tree into the compact arrays used for pasting. Reading checks size, note count and length
 * first, then builds a bar table from the first track, pairs note-ons with note-offs into one list
 * per staff and spreads each list over four voices. Times stay in file ticks until a note is
 * complete, when its two ends are converted and snapped. Several files are read one by one and
 * merged as further staves; a file that fails adds an error line and the rest still load.
 */
#include "products/dvk/MidiImport.h"

#include "core/HostTicks.h"
#include "core/NamedIdentifier.h"
#include "core/ShownText.h"
#include "platform/FileReading.h"
#include "products/dvk/VarToInt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <sys/stat.h>

namespace dvk
{
namespace
{
namespace importIds
{
// These keys are used both to write the content and to read it back in mergeImportedFiles and
// buildMidiContent, so a changed spelling changes both sides at once.
constexpr utils::NamedIdentifier<"staffList"> staffList {};
constexpr utils::NamedIdentifier<"totalTicks"> totalTicks {};
constexpr utils::NamedIdentifier<"relativeStaffIndex"> relativeStaffIndex {};
constexpr utils::NamedIdentifier<"noteList"> noteList {};
constexpr utils::NamedIdentifier<"relativeTicks"> relativeTicks {};
constexpr utils::NamedIdentifier<"pitch"> pitch {};
constexpr utils::NamedIdentifier<"duration"> duration {};
constexpr utils::NamedIdentifier<"velocity"> velocity {};
constexpr utils::NamedIdentifier<"relativeBarIndex"> relativeBarIndex {};
constexpr utils::NamedIdentifier<"positionInBar"> positionInBar {};
constexpr utils::NamedIdentifier<"voice"> voice {};
}

struct ImportedNote
{
    // Filled by position in addImportedNote, so the order of the fields matters. Times are snapped
    // host ticks, barIndex counts from 0, and voice is 0 until assignVoices sets it to 1..4.
    int ticks, pitch, duration, velocity, barIndex, positionInBar, voice;
};

struct OpenNote
{
    // In file ticks and unsnapped; it is converted once the end of the note is known.
    double startTime;
    int pitch, velocity;
};

using NoteList = std::vector<ImportedNote>;

// Everything one file's notes are placed by.
struct ImportFrame
{
    std::vector<ImportBarInfo> bars;
    // File ticks a quarter, above 0 because toHostTicks divides by it.
    double ppq;
    SnapSettings snap;
};

juce::Result importFailure (const char* text)
{
    return juce::Result::fail (text);
}

// The size is spelled out in the text, so it has to change together with
// ImportLimits::maxFileBytes.
constexpr const char* tooLargeText = "MIDI file is larger than 4 MB, more than can be imported.";

// Opening a named pipe waits for a writer, and a device may never end: only a regular file is
// read, judged by what was opened (without waiting), so nothing put at the path meanwhile slips by.
juce::Result readRegularMidiFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    switch (platform::readRegularFile (file, (size_t) ImportLimits::maxFileBytes, bytes))
    {
        case platform::FileRead::read: return juce::Result::ok();
        case platform::FileRead::notRegular: return importFailure ("MIDI file is not a regular file.");
        case platform::FileRead::tooLarge: return importFailure (tooLargeText);
        case platform::FileRead::missing:
        case platform::FileRead::failed: break;
    }
    return importFailure ("Could not open MIDI file.");
}

// Rounds to the nearest host tick: at 480 file ticks a quarter, 720 becomes 720 * 256 / 480 = 384.
long long toHostTicks (double fileTicks, double ppq)
{
    return std::llround (fileTicks * utils::ticksPerQuarter / ppq);
}

// Null for an empty table or a start before the first bar. A start on a bar line belongs to the
// bar that begins there.
const ImportBarInfo* barOf (const std::vector<ImportBarInfo>& bars, double start)
{
    if (bars.empty())
        return nullptr;
    // Bars follow each other without gaps, so the one holding start is the last one starting at or before it.
    auto after = std::upper_bound (bars.begin(), bars.end(), start,
                                   [] (double t, const ImportBarInfo& bar) { return t < bar.startTime; });
    if (after != bars.begin() && start < std::prev (after)->endTime)
        return &*std::prev (after);
    // A start past the end of the table, as when maxBars cut it short, is counted to the last bar.
    return start >= bars.back().startTime ? &bars.back() : nullptr;
}

// Snaps both ends rather than the start and the length, so a note that ends where the next begins
// still meets it on the grid. A note whose ends land on the same grid point is dropped.
void addImportedNote (const OpenNote& open, double endTime, const ImportFrame& frame, NoteList& notes)
{
    const auto* bar = barOf (frame.bars, open.startTime);
    if (bar == nullptr)
        return;
    // The casts to int fit because readParsedFile has already refused files running past
    // maxHostTicks.
    const auto start = frame.snap.snap ((int) toHostTicks (open.startTime, frame.ppq));
    const auto end = frame.snap.snap ((int) toHostTicks (endTime, frame.ppq));
    if (end - start <= 0)
        return; // shorter than half a grid step
    // The bar was found from the unsnapped start, so the position is counted from that bar even if
    // snapping moved the note over a bar line.
    notes.push_back ({ start, open.pitch, end - start, open.velocity, bar->barNumber - 1,
                       start - (int) toHostTicks (bar->startTime, frame.ppq), 0 });
}

bool holdsNoteEvents (const juce::MidiMessageSequence& track)
{
    for (const auto* event : track)
        if (event->message.isNoteOnOrOff())
            return true;
    return false;
}

// Pairs note-ons with note-offs per channel and note; with byChannel the notes of each channel
// go to their own list (index channel - 1), else all to list 0.
std::vector<NoteList> pairNotes (const juce::MidiMessageSequence& track, const ImportFrame& frame, bool byChannel)
{
    std::vector<NoteList> lists (byChannel ? 16 : 1);
    // One slot for each channel and note number: channel 2, note 60 has key 1 * 128 + 60 = 188,
    // and key / 128 gives the channel index back.
    std::array<std::optional<OpenNote>, 16 * 128> open;
    const auto listOf = [&] (int key) -> NoteList& { return lists[byChannel ? (size_t) (key / 128) : 0]; };

    for (const auto* event : track)
    {
        const auto& m = event->message;
        // A damaged file can carry a data byte of 128 or more where the note number stands: no
        // note, and past the table of open notes.
        if (! m.isNoteOnOrOff() || m.getNoteNumber() > 127)
            continue;
        const auto key = (m.getChannel() - 1) * 128 + m.getNoteNumber();
        const auto time = m.getTimeStamp();
        // Any further event of the same key ends the sounding note, so a second note-on without a
        // note-off between them cuts the first one there. A note-off with nothing open does
        // nothing.
        if (open[(size_t) key])
            addImportedNote (*open[(size_t) key], time, frame, listOf (key));
        open[(size_t) key].reset();
        // With false, a note-on of velocity 0 does not count as a start; it has only closed the
        // note above, as MIDI uses it for a note-off.
        if (m.isNoteOn (false))
            open[(size_t) key] = OpenNote { time, m.getNoteNumber(), m.getVelocity() };
    }
    // Notes that never got a note-off last until the final event of their track.
    for (int key = 0; key < (int) open.size(); ++key)
        if (open[(size_t) key])
            addImportedNote (*open[(size_t) key], track.getEndTime(), frame, listOf (key));

    // Notes were added in the order they ended. assignVoices needs them by start, since it takes
    // neighbours with equal ticks as one chord.
    for (auto& list : lists)
        std::stable_sort (list.begin(), list.end(), [] (const auto& a, const auto& b) { return a.ticks < b.ticks; });
    return lists;
}

// Expects notes sorted by ticks. Each chord is handed out from the highest pitch down, each note
// to the lowest voice that is free: 60, 64 and 67 at tick 0 with length 256 get voices 3, 2 and 1,
// and a note at 256 gets voice 1 again.
void assignVoices (NoteList& notes)
{
    // The tick at which each voice falls silent; 64 bits, as a start plus a length may not fit an
    // int.
    std::array<juce::int64, 4> voiceEnds {};
    // Points into notes, which must not grow or be reordered while a group is in use.
    std::vector<ImportedNote*> group;
    for (size_t first = 0; first < notes.size();)
    {
        group.clear();
        auto next = first;
        for (; next < notes.size() && notes[next].ticks == notes[first].ticks; ++next)
            group.push_back (&notes[next]);
        std::stable_sort (group.begin(), group.end(), [] (auto* a, auto* b) { return a->pitch > b->pitch; });
        for (auto* note : group)
        {
            // Used only when all four voices are still sounding: the one that ends first is taken,
            // and the notes overlap in it.
            auto chosen = (size_t) (std::min_element (voiceEnds.begin(), voiceEnds.end()) - voiceEnds.begin());
            for (size_t v = 0; v < voiceEnds.size(); ++v)
                if (voiceEnds[v] <= note->ticks)
                {
                    chosen = v;
                    break;
                }
            voiceEnds[chosen] = (juce::int64) note->ticks + std::max (note->duration, 1);
            note->voice = (int) chosen + 1;
        }
        first = next;
    }
}

juce::var noteObject (const ImportedNote& note)
{
    // The returned var holds a reference to the object, which is deleted with its last holder.
    auto* object = new juce::DynamicObject();
    object->setProperty (importIds::relativeTicks, note.ticks);
    object->setProperty (importIds::pitch, note.pitch);
    object->setProperty (importIds::duration, note.duration);
    object->setProperty (importIds::velocity, note.velocity);
    object->setProperty (importIds::relativeBarIndex, note.barIndex);
    object->setProperty (importIds::positionInBar, note.positionInBar);
    object->setProperty (importIds::voice, note.voice);
    return juce::var (object);
}

juce::var staffObject (int index, const NoteList& notes)
{
    juce::Array<juce::var> list;
    list.ensureStorageAllocated ((int) notes.size());
    for (const auto& note : notes)
        list.add (noteObject (note));
    auto* object = new juce::DynamicObject();
    object->setProperty (importIds::relativeStaffIndex, index);
    object->setProperty (importIds::noteList, std::move (list));
    return juce::var (object);
}

// An imported note needs a note-on with a velocity above 0, so this count caps the notes that
// pairing can produce.
int countNoteOns (const juce::MidiFile& file)
{
    int count = 0;
    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* event : *file.getTrack (t))
            count += event->message.isNoteOn (false) ? 1 : 0;
    return count;
}

// Counts events of every kind, not just notes, so a late text or end-of-track event also lengthens
// the bar table.
double lastEventTime (const juce::MidiFile& file)
{
    double maxTime = 0;
    for (int t = 0; t < file.getNumTracks(); ++t)
        if (file.getTrack (t)->getNumEvents() > 0)
            maxTime = std::max (maxTime, file.getTrack (t)->getEndTime());
    return maxTime;
}

// The staves of a read file, each note list sorted by start.
std::vector<NoteList> collectStaves (const juce::MidiFile& file, int fileType, const ImportFrame& frame)
{
    std::vector<NoteList> staves;
    // A type 0 file or a single track is split into a staff per channel, in channel order.
    // Otherwise each track with notes becomes one staff, whatever channels it uses.
    const auto oneTrack = fileType == 0 || file.getNumTracks() == 1;
    for (int t = 0; t < file.getNumTracks(); ++t)
    {
        const auto& track = *file.getTrack (t);
        if (! holdsNoteEvents (track))
            continue;
        for (auto& list : pairNotes (track, frame, oneTrack))
            if (! list.empty())
                staves.push_back (std::move (list));
        // The split takes the first track that has note events and leaves later ones unread.
        if (oneTrack)
            break;
    }
    return staves;
}

// The total is the end of the last note, at least 1, and not the end of the file. Staves are
// numbered from 0 in list order.
juce::var contentOf (std::vector<NoteList>& staves)
{
    juce::Array<juce::var> staffList;
    juce::int64 total = 1;
    for (auto& notes : staves)
    {
        assignVoices (notes);
        for (const auto& note : notes)
            total = std::max (total, (juce::int64) note.ticks + std::max (note.duration, 1));
        staffList.add (staffObject (staffList.size(), notes));
    }
    auto* object = new juce::DynamicObject();
    object->setProperty (importIds::staffList, std::move (staffList));
    object->setProperty (importIds::totalTicks, (int) std::min (total, (juce::int64) std::numeric_limits<int>::max()));
    return juce::var (object);
}

// The limits are checked before the bar table and the note lists are built, so a refused file
// costs no more than its parsing.
juce::Result readParsedFile (const juce::MidiFile& file, int fileType, juce::var& content, const SnapSettings& snap)
{
    if (file.getNumTracks() < 1)
        return importFailure ("MIDI file contains no tracks.");
    if (countNoteOns (file) > ImportLimits::maxNotes)
        return importFailure ("MIDI file holds more than 500,000 notes, more than can be imported.");

    // JUCE gives a time format based on SMPTE frames as a negative number; 960 ticks a quarter is
    // assumed then.
    const auto ppq = file.getTimeFormat() > 0 ? (double) file.getTimeFormat() : 960.0;
    const auto maxTime = lastEventTime (file);
    // Compared as doubles, before anything is narrowed to int. At 480 ticks a quarter the limit is
    // 2,013,265,920 file ticks.
    if (maxTime * utils::ticksPerQuarter / ppq > (double) ImportLimits::maxHostTicks)
        return importFailure ("MIDI file is longer than can be imported.");

    // Time signatures are taken from the first track alone; the check for no tracks above makes
    // track 0 valid.
    const ImportFrame frame { buildBarTable (readTimeSignatures (*file.getTrack (0)), ppq, maxTime), ppq, snap };
    auto staves = collectStaves (file, fileType, frame);
    if (staves.empty())
        return importFailure ("MIDI file contains no note data.");
    content = contentOf (staves);
    return juce::Result::ok();
}
} // namespace

std::vector<ImportTimeSig> readTimeSignatures (const juce::MidiMessageSequence& track)
{
    // This entry also guarantees that the list is not empty, which buildBarTable relies on.
    std::vector<ImportTimeSig> signatures { { 0, 4, 4 } };
    for (const auto* event : track)
    {
        const auto& m = event->message;
        // Read from the bytes: the framework shifts by the stored exponent unchecked.
        if (! m.isTimeSignatureMetaEvent() || m.getMetaEventLength() < 2)
            continue;
        const auto* data = m.getMetaEventData();
        // The second byte is a power of two: the bytes 6 and 3 mean 6/8.
        const int numerator = data[0], exponent = data[1];
        // A numerator of 0 would give bars without length, and an exponent above 30 would not fit
        // the shift into an int.
        if (numerator > 0 && exponent <= 30)
            signatures.push_back ({ m.getTimeStamp(), numerator, 1 << exponent });
    }
    return signatures;
}

// Needs at least one signature, in order of time. With 480 ticks a quarter and 3/4 arriving at
// 2000 in a 4/4 piece, the bar from 1920 to 3840 stays 4/4 and the first 3/4 bar runs from 3840 to
// 5280.
std::vector<ImportBarInfo> buildBarTable (const std::vector<ImportTimeSig>& signatures, double ppq, double maxTime)
{
    std::vector<ImportBarInfo> bars;
    size_t current = 0;
    double start = 0;
    for (int barNumber = 1; start <= maxTime + 0.001 && barNumber <= ImportLimits::maxBars; ++barNumber)
    {
        // Steps over every signature reached by this bar line, so the last of several within one
        // bar wins.
        while (current + 1 < signatures.size() && signatures[current + 1].time <= start)
            ++current;
        const auto& sig = signatures[current];
        // Kept as a double so that rounding does not pile up in the bar starts, while the length
        // in host ticks is a whole number: 7/8 gives 1680 file ticks at 480 a quarter and 7 * 1024
        // / 8 = 896 host ticks.
        const auto fileLength = sig.numerator * ppq * 4.0 / sig.denominator;
        bars.push_back ({ barNumber, sig.numerator * utils::ticksPerWhole / sig.denominator, sig.numerator, sig.denominator, start,
                          start + fileLength });
        start += fileLength;
    }
    // Reached with a negative maxTime, where the loop does not run; callers still get one 4/4 bar.
    if (bars.empty())
        bars.push_back ({ 1, utils::ticksPerWhole, 4, 4, 0, 4 * ppq });
    return bars;
}

juce::Result readMidiData (const void* data, size_t size, juce::var& content, const SnapSettings& snap)
{
    content = juce::var();
    if (size > (size_t) ImportLimits::maxFileBytes)
        return importFailure (tooLargeText);
    // The stream reads the caller's memory without copying it, so data must stay valid during this
    // call.
    juce::MemoryInputStream stream (data, size, false);
    juce::MidiFile file;
    int fileType = 0;
    // Notes are paired here; the framework's own pairing scans ahead from every unmatched note-on.
    if (! file.readFrom (stream, false, &fileType))
        return importFailure ("Could not read MIDI file.");
    return readParsedFile (file, fileType, content, snap);
}

bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one. A path that cannot
    // be examined gives false.
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

juce::Result readMidiFile (const juce::File& file, juce::var& content, const SnapSettings& snap)
{
    content = juce::var();
    if (! file.existsAsFile())
        return importFailure ("MIDI file does not exist.");
    juce::MemoryBlock bytes;
    if (const auto read = readRegularMidiFile (file, bytes); read.failed())
        return read;
    return readMidiData (bytes.getData(), bytes.getSize(), content, snap);
}

juce::Result importMidiFiles (const juce::Array<juce::File>& files, juce::var& content, const SnapSettings& snap,
                              juce::StringArray& errors)
{
    content = juce::var();
    errors.clear();
    if (files.isEmpty())
        return importFailure ("No MIDI files to import.");
    for (const auto& file : files)
    {
        juce::var one;
        const auto result = readMidiFile (file, one, snap);
        if (result.failed())
            errors.add (utils::shownPath (file.getFileName()) + ": " + result.getErrorMessage());
        else
            mergeImportedFiles (content, one);
    }
    // Success depends on the merged staves and not on errors, which can hold lines even when the
    // result is ok.
    const auto* staves = content[importIds::staffList].getArray();
    if (staves != nullptr && ! staves->isEmpty())
        return juce::Result::ok();
    return juce::Result::fail (errors.joinIntoString ("\n"));
}

void mergeImportedFiles (juce::var& target, const juce::var& other)
{
    const auto* otherStaves = other[importIds::staffList].getArray();
    if (otherStaves == nullptr || otherStaves->isEmpty() || ! isJsonObject (other))
        return;
    if (! isJsonObject (target))
    {
        // Copying a var that holds an object copies the reference, so target and other now share
        // it, and a later merge into target shows in other too.
        target = other;
        return;
    }
    auto* targetStaves = target[importIds::staffList].getArray();
    auto* targetObject = target.getDynamicObject();
    if (targetStaves == nullptr || targetStaves->isEmpty())
    {
        targetObject->setProperty (importIds::staffList, other[importIds::staffList]);
        targetObject->setProperty (importIds::totalTicks, other[importIds::totalTicks]);
        return;
    }
    // Files lie over each other from tick 0, so the longer length holds: 4096 and 1024 give 4096,
    // not their sum.
    targetObject->setProperty (importIds::totalTicks,
                               std::max (varToInt (target[importIds::totalTicks]), varToInt (other[importIds::totalTicks])));
    // Taken before anything is added: with two staves in target, incoming staves 0 and 1 become 2
    // and 3.
    const auto offset = targetStaves->size();
    for (const auto& staff : *otherStaves)
    {
        if (auto* source = staff.getDynamicObject())
        {
            // Renumbering a clone leaves the staff in other as it was.
            auto copy = source->clone();
            copy->setProperty (importIds::relativeStaffIndex, varToInt (staff[importIds::relativeStaffIndex]) + offset);
            targetStaves->add (juce::var (copy.get()));
        }
    }
}

juce::var buildMidiContent (const juce::var& importContent)
{
    juce::Array<juce::var> staffList;
    if (const auto* staves = importContent[importIds::staffList].getArray())
    {
        for (const auto& staff : *staves)
        {
            if (! isJsonObject (staff))
                continue;
            juce::Array<juce::var> notes;
            if (const auto* source = staff[importIds::noteList].getArray())
            {
                for (const auto& note : *source)
                {
                    if (! isJsonObject (note))
                        continue;
                    // The values have no names here, so their order is the format. Lengths and
                    // voices below 1 are raised to 1; the bar index and position are not passed
                    // on.
                    notes.add (juce::Array<juce::var> { varToInt (note[importIds::relativeTicks]),
                                                        varToInt (note[importIds::pitch]),
                                                        std::max (1, varToInt (note[importIds::duration])),
                                                        varToInt (note[importIds::velocity]),
                                                        std::max (1, varToInt (note[importIds::voice])) });
                }
            }
            auto* entry = new juce::DynamicObject();
            // The index is copied, not counted anew, so a skipped staff leaves a gap in the
            // numbering.
            entry->setProperty (importIds::relativeStaffIndex, staff[importIds::relativeStaffIndex]);
            entry->setProperty (importIds::noteList, std::move (notes));
            staffList.add (juce::var (entry));
        }
    }
    auto* content = new juce::DynamicObject();
    content->setProperty (importIds::totalTicks, importContent[importIds::totalTicks]);
    content->setProperty (importIds::staffList, std::move (staffList));
    return juce::var (content);
}
} // namespace dvk
