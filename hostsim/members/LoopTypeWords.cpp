#include "hostsim/members/LoopTypeWords.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/members/HostObject.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/session/HostSession.h"

#include <algorithm>
#include <map>

namespace hostsim
{
namespace
{
constexpr auto untypedReading = "untyped";

/** Host language notes, 2.3 (loops), 3.2 and 3.3: the words seen over each container. */
const std::map<juce::String, juce::StringArray>& seenWords()
{
    static const std::map<juce::String, juce::StringArray> words {
        { "Bar", { "NoteRest", "Text", "TimeSignature", "KeySignature", "BarRest", "Clef", "Tuplet", "LyricItem", "SystemTextItem",
                   "SpecialBarline", "InstrumentChange" } },
        { "Selection", { "NoteRest", "Bar" } },
        { "Score", { "Staff" } },
        // Bar and SystemTextItem over a staff: the public plug-ins HideMM (GitHub music-encoding/sibmei)
        // and cmoBracketInputHelper (GitHub maxweberstiftung/cmo_sibmei).
        { "Staff", { "NoteRest", "Bar", "SystemTextItem" } },
        { "Dictionary", { "Name", "Pair" } },
    };
    return words;
}

/** Host language notes 2.3 and 3.4: the containers an untyped loop is seen over (a bar, a
    note-rest's notes, the open scores, the loaded plug-ins, an array's values and its ValidIndices).
    An object the stand-in resolves as a kind of another (a bar rest as a note-rest) takes its loops. */
bool untypedLoopIsSeen (const ScriptObject& container)
{
    static const juce::StringArray containers { "Bar", "NoteRest", "Sibelius", "PluginList", "SparseArray" };
    if (const auto* host = dynamic_cast<const HostObject*> (&container))
    {
        const auto owners = host->ownerNames();
        return std::any_of (owners.begin(), owners.end(), [] (const juce::String& owner) { return containers.contains (owner); });
    }
    return containers.contains (container.typeName());
}

bool isHostType (const HostMemberTable& table, const juce::String& word)
{
    if (ScoreFile::isObjectType (word))
        return true;
    for (const auto& row : table.rows())
        if (row.owner.equalsIgnoreCase (word))
            return true;
    return false;
}
} // namespace

void LoopTypeWords::registerIn (HostMemberTable& t)
{
    const std::tuple<const char*, const char*, const char*> readings[] {
        { "Selection", "Staff", "the staves the selection spans, top to bottom (the evidence reports it from one source only)" },
        { "Selection", "Text", "the selected Text objects, filtered by Type as over a bar" },
        { "Selection", "Graphic", "the selected graphics, filtered by Type as over a bar" },
        { "Bar", "Graphic", "the bar's graphics, filtered by Type" },
        { "Bar", "GuitarFrame", "the bar's chord symbols, filtered by Type" },
        { "Bar", "SymbolItem", "the bar's symbols, filtered by Type" },
    };
    for (const auto& [container, word, note] : readings)
        t.addReading (container, "ForEach", word, "for each " + juce::String (word) + " x in a " + container + ": " + note);
    // Every other container the stand-in iterates: the untyped loop over it is its own reading.
    const std::pair<const char*, const char*> untyped[] {
        { "Selection", "the selected bar objects and notes of a list selection, a passage's note-rests and other bar objects" },
        { "Staff", "the staff's bars, as for each Bar" },
        { "Score", "the score's staves" },
        { "DynamicPart", "the part's staves" },
        { "DynamicPartList", "the full score first, then the parts in the order they were made" },
        { "Barlines", "the score's barline groups in the order they were added" },
        { "HitPointList", "the hit points in the order the list holds them" },
        { "Dictionary", "the values, in the order the entries were made" },
    };
    for (const auto& [container, note] : untyped)
        t.addReading (container, "ForEach", untypedReading, "for each x in a " + juce::String (container) + " without a type word: " + note);
}

void LoopTypeWords::check (Interpreter& interp, const ScriptObject& object, const juce::String& typeWord)
{
    if (! interp.host().config().strict)
        return;
    const auto container = object.typeName();
    if (typeWord.isEmpty())
    {
        if (untypedLoopIsSeen (object))
            return;
        if (const auto* row = interp.memberTable().find (container, juce::String ("ForEach:") + untypedReading))
            return interp.requireVerified (*row);
        interp.requireVerifiedRule ("loop-type", "'for each x in' a " + container + " without a type word: the evidence shows no "
                                                 "such loop over a " + container);
        return;
    }
    const auto seen = seenWords().find (container);
    if (seen != seenWords().end() && seen->second.contains (typeWord))
        return;
    const auto loop = "'for each " + typeWord + " ... in' a " + container;
    // Whether the host reads type words in any letter case is not known: only the seen spelling is.
    if (seen != seenWords().end() && seen->second.contains (typeWord, true))
        interp.requireVerifiedRule ("loop-type", loop + ": the evidence spells the type word "
                                                     + seen->second[seen->second.indexOf (typeWord, true)].quoted());
    if (! isHostType (interp.memberTable(), typeWord))
        interp.requireVerifiedRule ("loop-type", loop + ": the host has no type " + typeWord.quoted());
    if (const auto* row = interp.memberTable().find (container, "ForEach:" + typeWord))
        return interp.requireVerified (*row);
    interp.requireVerifiedRule ("loop-type", loop + ": the evidence shows no such loop over a " + container);
}
} // namespace hostsim
