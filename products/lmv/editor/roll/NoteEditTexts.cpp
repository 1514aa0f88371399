/*
 * Turns a note into the comma-joined fields of an insert, erase or sound request and wraps such a
 * text as the request's argument. The erase and sound texts branch on whether the note is a
 * phantom: a phantom is found again by its position and duration in the score, a score note by its
 * potNum and index. All texts are assembled by one joining helper, so the order of the listed
 * values is the format.
 */
#include "products/lmv/editor/roll/NoteEditTexts.h"

#include "hostlink/WebSocketAction.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::actions
{
namespace
{
juce::String fields (std::initializer_list<juce::String> values)
{
    // An empty value keeps its comma, so a trailing {} ends the text with a comma and the later
    // fields never shift.
    juce::StringArray parts;
    for (const auto& v : values)
        parts.add (v);
    return parts.joinIntoString (",");
}

// A tree property passed here converts to int first, so a missing one reads as 0.
juce::String num (int value) { return juce::String (value); }

juce::String soundField (const Note& note, const juce::Identifier& inUse, const juce::Identifier& value)
{
    const auto& tree = note.getTree();
    // F is distinct from a number: an edit in use with value 0 gives 0, not F.
    return (bool) tree[inUse] ? num (tree[value]) : juce::String ("F");
}
} // namespace

void setDataStrParams (WebSocketAction& action, const juce::String& dataStr)
{
    auto params = std::make_unique<juce::DynamicObject>();
    params->setProperty ("dataStr", dataStr);
    // The var takes over the released, reference-counted object.
    action.setArgs (juce::var (params.release()));
}

juce::String commandNoteInsertText (const Note& note)
{
    return fields ({ num (note.getStaffId()), num (note.getBarId()), num (note.getPos()), num (note.getPitch()),
                     num (note.getTree()[sid::vel]), num (note.getDur()) });
}

juce::String noteEraseEntry (const Note& note)
{
    const auto staff = num (note.getStaffId());
    const auto bar = num (note.getBarId());
    if (note.isPhantom())
    {
        // Position and duration come from the stored identity, not from the note's present values,
        // which may have been edited since.
        const auto identity = PhantomId::fromString (note.getTree()[sid::phantomIdf].toString());
        return fields ({ staff, bar, "C", num (identity.pos), num (note.getPitch()), num (identity.dur) });
    }
    return fields ({ staff, bar, "W", num (note.getTree()[sid::potNum]), num (note.getTree()[sid::index]), {} });
}

juce::String noteSoundEntry (const Note& note, const PhantomId& before)
{
    const auto staff = num (note.getStaffId());
    if (note.isPhantom())
        return fields ({ "C", staff, num (before.barId), num (before.pos), num (note.getPitch()), num (before.dur),
                         num (note.getBarId()), num (note.getPos()), num (note.getDur()) });
    return fields ({ "W", staff, num (note.getBarId()), num (note.getTree()[sid::potNum]), num (note.getTree()[sid::index]), {},
                     soundField (note, sid::useSoundDelta, sid::soundDelta), soundField (note, sid::useSoundDur, sid::soundDur) });
}
} // namespace lmv::actions
