/*
 * Moves a passage between the host's replies and the selection tree. Decoding turns a reply into
 * bars, staves and chords without judging the values, so the selection check has to run on the
 * tree before notes are generated from it. Encoding then takes the staff bars with their notes
 * back out as the argument of the write request, and the describing functions turn the host's
 * answer to that write into sentences for the user. No state is kept between calls: everything
 * travels in the tree, the reply and the request passed in.
 */
#include "products/brd/BrdCodec.h"

#include "core/HostTicks.h"
#include "core/ShownText.h"
#include "hostlink/WebSocketAction.h"
#include "products/brd/BrdIds.h"
#include "products/brd/ChordSuffixes.h"
#include "products/music/VarToInt.h"

#include <map>

namespace brd
{
namespace
{
bool isReplyObject (const juce::var& v)
{
    return v.getDynamicObject() != nullptr;
}

// Null when the key is absent or holds something other than an array, so callers test the pointer
// and treat both cases alike. The array still belongs to the reply, so the pointer is good only
// while the reply lives.
const juce::Array<juce::var>* replyArray (const juce::var& object, const char* key)
{
    return object[key].getArray();
}

// The property is set whatever the item holds, so a missing key still leaves a number on the node.
// The null undo manager keeps decoding out of any undo history.
void setInt (juce::ValueTree& node, const juce::Identifier& id, const juce::var& item, const char* key)
{
    node.setProperty (id, music::varToInt (item[key]), nullptr);
}

/** A chord can carry each suffix word of the vocabulary once. */
int maxChordSuffixes()
{
    return (int) chordSuffixTable().size();
}

// The cut list still fails later, because listProblem compares its entry count with the same
// maxChordSuffixes.
juce::String suffixWordsOf (const juce::Array<juce::var>& words)
{
    juce::StringArray texts;
    // One word past the bound is enough to refuse the list; a longer list costs no more to decode.
    for (int i = 0; i < juce::jmin (words.size(), maxChordSuffixes() + 1); ++i)
        texts.add (suffixWord (suffixCode (words.getReference (i).toString())));
    return texts.joinIntoString (",");
}

/** Entries of a list kept as comma-joined text. */
int entriesOfText (const juce::String& text)
{
    // Empty text has no comma either, and without this test it would count as one entry.
    if (text.isEmpty())
        return 0;
    int commas = 0;
    // Stepping a character pointer passes over the text once; indexing a juce::String would search
    // from its start for each character. "60,64,67" has two commas and so three entries.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        commas += *p == ',' ? 1 : 0;
    return commas + 1;
}

// The chord's own item carries no bar number here, so the enclosing staff bar's item is passed in
// as well.
juce::ValueTree decodeChord (const juce::var& item, const juce::var& staffBarItem)
{
    juce::ValueTree chord (ids::CHORD);
    chord.setProperty (ids::name, item["name"].toString(), nullptr);
    setInt (chord, ids::chromaticBass, item, "chromaticBass");
    setInt (chord, ids::diatonicBass, item, "diatonicBass");
    setInt (chord, ids::diatonicRoot, item, "diatonicRoot");
    setInt (chord, ids::chromaticRoot, item, "chromaticRoot");
    // The bar number is copied onto the chord so that placeProblem and BrdStaff can read it
    // without going to the chord's parent.
    setInt (chord, ids::barId, staffBarItem, "barNumber");
    setInt (chord, ids::pos, item, "pos");
    if (item["pitchList"].isArray()) // as the suffixes, one past the bound at most
        chord.setProperty (ids::pitchList, pitchListToText (pitchListFromVar (item["pitchList"], maxChordPitches + 1)), nullptr);
    // Without an array the property stays absent; it then reads as empty text, which listProblem
    // counts as zero entries.
    if (const auto* words = replyArray (item, "suffixList"))
        chord.setProperty (ids::suffixList, suffixWordsOf (*words), nullptr);
    return chord;
}

juce::ValueTree decodeStaffBar (const juce::var& item)
{
    juce::ValueTree staffBar (ids::STAFF_BAR);
    const auto number = item["barNumber"];
    // Only an integer is taken. With a missing, fractional or text value the property stays
    // absent, and a later cast to int reads 0.
    if (number.isInt() || number.isInt64())
        staffBar.setProperty (ids::barNumber, music::varToInt (number), nullptr);
    if (const auto* chords = replyArray (item, "chordList"))
    {
        // The list node is made even for an empty array. Readers need no test for a missing one,
        // since iterating an invalid ValueTree visits nothing.
        auto chordList = staffBar.getOrCreateChildWithName (ids::CHORD_LIST, nullptr);
        for (const auto& chord : *chords)
            chordList.appendChild (decodeChord (chord, item), nullptr);
    }
    return staffBar;
}

juce::ValueTree decodeStaff (const juce::var& item)
{
    juce::ValueTree staff (ids::STAFF);
    setInt (staff, ids::staffNum, item, "staffNum");
    if (const auto* bars = replyArray (item, "staffBarList"))
    {
        // This node decides whether encodeWritePayload sends the staff: an empty staffBarList
        // still creates it, while a reply without the array leaves the staff out.
        auto staffBars = staff.getOrCreateChildWithName (ids::STAFF_BAR_LIST, nullptr);
        for (const auto& bar : *bars)
            staffBars.appendChild (decodeStaffBar (bar), nullptr);
    }
    return staff;
}

juce::var encodeNote (const juce::ValueTree& note)
{
    // DynamicObject is reference-counted, so the var made on return takes ownership and nothing
    // here deletes it. The casts below send plain integers, with 0 for a property the note lacks.
    auto* object = new juce::DynamicObject();
    object->setProperty ("position", (int) note[ids::position]);
    object->setProperty ("duration", (int) note[ids::duration]);
    object->setProperty ("pitch", (int) note[ids::pitch]);
    object->setProperty ("diatonicPitch", (int) note[ids::diatonicPitch]);
    object->setProperty ("info", note[ids::info].toString());
    return juce::var (object);
}

juce::var encodeStaffBar (const juce::ValueTree& staffBar)
{
    juce::Array<juce::var> notes;
    // A staff bar without a NOTE_LIST gives an empty array and is still sent, so the host is told
    // of that bar too.
    for (const auto& note : staffBar.getChildWithName (ids::NOTE_LIST))
        notes.add (encodeNote (note));
    auto* object = new juce::DynamicObject();
    object->setProperty ("barNumber", (int) staffBar[ids::barNumber]);
    object->setProperty ("noteList", notes);
    return juce::var (object);
}

juce::var encodeStaff (const juce::ValueTree& staff, const juce::ValueTree& staffBars)
{
    juce::Array<juce::var> bars;
    for (const auto& staffBar : staffBars)
        bars.add (encodeStaffBar (staffBar));
    auto* object = new juce::DynamicObject();
    object->setProperty ("staffNum", (int) staff[ids::staffNum]);
    object->setProperty ("staffBarList", bars);
    return juce::var (object);
}

juce::String quotedName (const juce::ValueTree& chord)
{
    return utils::quoted (chord[ids::name].toString());
}

/** A chord symbol lies within a selected bar, from its start to its end. */
juce::String placeProblem (const juce::ValueTree& chord, const std::map<int, int>& barLengths)
{
    const int bar = chord[ids::barId], pos = chord[ids::pos];
    // The map holds the selected bars only, so a failed lookup means that the chord lies outside
    // the passage.
    const auto length = barLengths.find (bar);
    if (length == barLengths.end())
        return "The chord symbol " + quotedName (chord) + " lies in bar " + juce::String (bar) + ", outside the selected bars.";
    // The end itself counts as inside: in a bar of 1024 ticks position 1024 passes and 1025 is
    // refused.
    if (pos < 0 || pos > length->second)
        return "The chord symbol " + quotedName (chord) + " lies at position " + juce::String (pos) + " of bar " + juce::String (bar)
               + ", outside the bar's " + juce::String (length->second) + " ticks.";
    return {};
}

// The messages name the limit and not the list's length, because decoding has already cut a longer
// list to one entry past it.
juce::String listProblem (const juce::ValueTree& chord)
{
    if (entriesOfText (chord[ids::pitchList].toString()) > maxChordPitches)
        return "The chord symbol " + quotedName (chord) + " lists more than " + juce::String (maxChordPitches)
               + " pitches; a chord holds each MIDI pitch at most once.";
    if (entriesOfText (chord[ids::suffixList].toString()) > maxChordSuffixes())
        return "The chord symbol " + quotedName (chord) + " lists more than " + juce::String (maxChordSuffixes())
               + " suffix words; a chord carries each of the tool's suffix words at most once.";
    return {};
}

juce::String pitchProblem (const juce::ValueTree& chord)
{
    // Root and bass go first, so a bad one is reported before any bad entry of the pitch list.
    std::vector<int> pitches { (int) chord[ids::chromaticRoot], (int) chord[ids::chromaticBass] };
    for (const auto p : pitchListFromText (chord[ids::pitchList].toString()))
        pitches.push_back (p);
    const auto name = quotedName (chord);
    for (const auto p : pitches)
        if (p < 0 || p > 127)
            return "The chord symbol " + name + " names the pitch " + juce::String (p) + ", outside the MIDI range 0 to 127.";
    // Pointers are used because a braced list cannot hold references. The root is tested before
    // the bass, and the first value out of range ends the search.
    for (const auto* id : { &ids::diatonicRoot.get(), &ids::diatonicBass.get() })
        if (const int d = chord[*id]; d < 0 || d > 74)
            return "The chord symbol " + name + " names the diatonic pitch " + juce::String (d) + ", outside the range 0 to 74.";
    return {};
}
} // namespace

bool decodeFetchResult (juce::ValueTree& selection, const juce::var& reply)
{
    // Clearing comes before the test of the reply, so a failed fetch cannot leave the previous
    // passage behind. Brindle ignores the result and relies on this: it then finds no staff and
    // asks for a selection.
    selection.removeAllChildren (nullptr);
    if (! isReplyObject (reply))
        return false;
    // Entries that are not objects are skipped; the rest keep the reply's order, which
    // findSelectionProblem checks later.
    if (const auto* bars = replyArray (reply, "barList"))
        for (const auto& item : *bars)
            if (isReplyObject (item))
            {
                juce::ValueTree bar (ids::BAR);
                setInt (bar, ids::length, item, "length");
                setInt (bar, ids::barNumber, item, "barNumber");
                // The list node is made with the first usable bar, so a reply without one leaves
                // no BAR_LIST at all.
                selection.getOrCreateChildWithName (ids::BAR_LIST, nullptr).appendChild (bar, nullptr);
            }
    // Order matters here too, since Brindle generates for the first staff in this list.
    if (const auto* staves = replyArray (reply, "staffList"))
        for (const auto& item : *staves)
            if (isReplyObject (item))
                selection.getOrCreateChildWithName (ids::STAFF_LIST, nullptr).appendChild (decodeStaff (item), nullptr);
    return true;
}

void encodeWritePayload (WebSocketAction& write, const juce::ValueTree& selection)
{
    juce::Array<juce::var> staves;
    for (const auto& staff : selection.getChildWithName (ids::STAFF_LIST))
        if (const auto staffBars = staff.getChildWithName (ids::STAFF_BAR_LIST); staffBars.isValid())
            staves.add (encodeStaff (staff, staffBars));
    auto* score = new juce::DynamicObject();
    score->setProperty ("staffList", staves);
    auto* top = new juce::DynamicObject();
    top->setProperty ("score", juce::var (score));
    write.setArgs (juce::var (top));
}

juce::String findSelectionProblem (const juce::ValueTree& selection, const juce::ValueTree& staff)
{
    // The total is compared with maxBeats only after the loop, hence 64 bits for the sum. Each bar
    // is rounded up on its own: with 256 ticks to the quarter, a bar of 300 adds (300 + 255) / 256
    // = 2 beats.
    long long beats = 0;
    std::map<int, int> barLengths;
    for (const auto& bar : selection.getChildWithName (ids::BAR_LIST))
    {
        const int length = bar[ids::length];
        if (length < 1 || length > maxBarLength)
            return "Bar " + juce::String ((int) bar[ids::barNumber]) + " is " + juce::String (length)
                   + " ticks long; bars of 1 to " + juce::String (maxBarLength) + " ticks can be filled.";
        // The generator counts beats from each bar's start, so a bar shorter than a beat holds one.
        beats += (length + utils::ticksPerQuarter - 1) / utils::ticksPerQuarter;
        // Positions are carried from bar to bar in list order, which must be the score's.
        if (const int number = bar[ids::barNumber]; ! barLengths.empty() && number <= barLengths.rbegin()->first)
            return "The bars of the selection came in the order " + juce::String (barLengths.rbegin()->first) + ", "
                   + juce::String (number) + "; select the passage again.";
        // The test above lets only rising numbers through, so this insertion never meets an
        // existing key and the map's last entry is the bar just read. Numbers 4, 5, 5 are refused
        // at the second 5.
        barLengths.emplace ((int) bar[ids::barNumber], length);
    }
    if (beats > maxBeats)
        return "The selection holds " + juce::String (beats) + " beats; select at most " + juce::String (maxBeats) + " beats at a time.";
    // Chords come after the bar loop because placeProblem needs the complete map of lengths.
    for (const auto& staffBar : staff.getChildWithName (ids::STAFF_BAR_LIST))
        for (const auto& chord : staffBar.getChildWithName (ids::CHORD_LIST))
        {
            if (const auto problem = placeProblem (chord, barLengths); problem.isNotEmpty())
                return problem;
            // List lengths are tested before pitches, so pitchProblem parses only a list that is
            // within its bound.
            if (const auto problem = listProblem (chord); problem.isNotEmpty())
                return problem;
            if (const auto problem = pitchProblem (chord); problem.isNotEmpty())
                return problem;
        }
    return {};
}

juce::String describeWriteRefusal (const juce::var& reply)
{
    // Both numbers are read before the kind of refusal is known; the final sentence uses neither.
    const auto bar = juce::String (music::varToInt (reply["barNumber"]));
    const auto staff = juce::String (music::varToInt (reply["staffNum"]));
    if (reply["refused"].toString() == "note")
        return "Sibelius refused the note at position " + juce::String (music::varToInt (reply["position"])) + " of bar " + bar
               + " on staff " + staff + ".";
    if (reply["refused"].toString() == "bar")
        return "The score has no bar " + bar + " on staff " + staff + " any more: select the passage again.";
    // Any other value of "refused", or none, ends here.
    return "Sibelius has no score open to write into.";
}

juce::String describeRestore (const juce::var& reply)
{
    // A true "restored" settles the matter, and a "lost" list beside it is not read.
    if ((bool) reply["restored"])
        return "The passage was left as it was.";
    constexpr int named = 5;
    juce::StringArray lost;
    if (const auto* items = reply["lost"].getArray())
        for (const auto& item : *items)
            lost.add (utils::shownText (item.toString()));
    // With no items to name, whether the list is empty, absent or not an array, only the general
    // advice can be given.
    if (lost.isEmpty())
        return "The passage could not be restored: use Undo in Sibelius.";
    // At most five items are joined. Of seven lost items, five are named and "and 2 more" follows.
    auto text = lost.joinIntoString ("; ", 0, named);
    if (lost.size() > named)
        text << " and " << (lost.size() - named) << " more";
    return "The passage was put back without " + text + ": use Undo in Sibelius.";
}

// Brindle takes 0 as the sign that no line was generated and then sends no write. A staff bar
// without a NOTE_LIST adds nothing.
int countNotes (const juce::ValueTree& staff)
{
    int n = 0;
    for (const auto& staffBar : staff.getChildWithName (ids::STAFF_BAR_LIST))
        n += staffBar.getChildWithName (ids::NOTE_LIST).getNumChildren();
    return n;
}
} // namespace brd
