/*
 * Writes notes as the text of a velocity request. Staff and bar open each record, and the fields
 * after them depend on whether the note is a phantom.
 */
#include "products/lmv/curves/velocity/NoteVel.h"

#include "products/lmv/model/PhantomId.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::actions
{
namespace
{
juce::String num (const juce::ValueTree& tree, const juce::Identifier& id) { return juce::String ((int) tree.getProperty (id, 0)); }
} // namespace

juce::String noteVelEntry (const Note& note)
{
    const auto& tree = note.getTree();
    juce::StringArray fields { juce::String (note.getStaffId()), num (tree, sid::barId) };
    if (note.isPhantom())
    {
        // Position and duration come from the identity string, but pitch and velocity from the
        // note's current properties.
        const auto identity = PhantomId::fromString (tree[sid::phantomIdf].toString());
        fields.addArray (juce::StringArray { "C", juce::String (identity.pos), num (tree, sid::pitch), juce::String (identity.dur), "F", num (tree, sid::vel) });
    }
    else
    {
        const bool own = tree.getProperty (sid::useSoundVel, false);
        // The empty string keeps a blank field before the flag: staff 1, bar 2, potNum 3, index 0
        // and an own velocity of 80 give 1,2,W,3,0,,T,80.
        fields.addArray (juce::StringArray { "W", num (tree, sid::potNum), num (tree, sid::index), juce::String(), own ? "T" : "F", num (tree, sid::soundVel) });
    }
    return fields.joinIntoString (",");
}

juce::String noteVelText (const std::vector<juce::ValueTree>& notes)
{
    juce::StringArray records;
    for (const auto& n : notes)
        records.add (noteVelEntry (Note (n)));
    return records.joinIntoString (";");
}
} // namespace lmv::actions
