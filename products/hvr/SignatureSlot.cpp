/*
 * Wraps one slot node, whose letter, accidental type and layout numbers are tree properties.
 * Creating a slot or reading it from JSON stores types and letters in one spelling, and a type or
 * letter that cannot be parsed is left out. The getters then supply a fallback, so a slot from
 * incomplete JSON can still be drawn and written. Copies of the wrapper share the node.
 */
#include "products/hvr/SignatureSlot.h"

#include "products/hvr/HvrIds.h"

namespace hvr
{
namespace
{
/** The short key's value when present, else the long key's; void when neither is there. */
juce::var either (const juce::var& object, const char* shortKey, const char* longKey)
{
    // Presence decides, not content: a short key holding null still hides the long one.
    if (object.hasProperty (shortKey))
        return object[shortKey];
    return object.hasProperty (longKey) ? object[longKey] : juce::var();
}

bool hasEither (const juce::var& object, const char* shortKey, const char* longKey)
{
    // Asked before converting, because a void from either would turn into 0 and be stored as if it
    // had been given.
    return object.hasProperty (shortKey) || object.hasProperty (longKey);
}
} // namespace

SignatureSlot::SignatureSlot (juce::ValueTree slotTree) : tree (std::move (slotTree)) {}

SignatureSlot SignatureSlot::create (int sortOrder, AccidentalType type, int pitchClass)
{
    // The new node has no parent; it joins a signature when the caller appends it to a slot list.
    juce::ValueTree t (ids::SIGNATURE_SLOT);
    t.setProperty (ids::sortOrder, sortOrder, nullptr);
    t.setProperty (ids::accidentalType, accidentalTypeToString (type), nullptr);
    t.setProperty (ids::pitchClass, pitchLetterNames()[pitchClassOf (pitchClass)], nullptr);
    return SignatureSlot (t);
}

SignatureSlot SignatureSlot::fromJson (const juce::var& object)
{
    juce::ValueTree t (ids::SIGNATURE_SLOT);
    if (hasEither (object, "so", "sortOrder"))
        t.setProperty (ids::sortOrder, (int) either (object, "so", "sortOrder"), nullptr);
    // With an unknown type the property stays unset, and getType falls back.
    if (const auto type = accidentalTypeFromString (either (object, "at", "accidentalType").toString()))
        t.setProperty (ids::accidentalType, accidentalTypeToString (*type), nullptr);
    // A letter key shuts out the diatonic pitch even when its text cannot be parsed; the slot then
    // has no letter and getPitchClass falls back.
    if (hasEither (object, "pc", "pitchClass"))
    {
        if (const auto letter = parsePitchLetter (either (object, "pc", "pitchClass").toString()))
            t.setProperty (ids::pitchClass, pitchLetterNames()[*letter], nullptr);
    }
    else if (hasEither (object, "dp", "diatonicPitch"))
    {
        // Only the letter is taken from the pitch. Unlike the upgrade in the state, no drawn
        // offset is worked out here.
        t.setProperty (ids::pitchClass, pitchLetterNames()[pitchClassOf ((int) either (object, "dp", "diatonicPitch"))], nullptr);
    }
    if (hasEither (object, "w", "width"))
        t.setProperty (ids::width, (double) either (object, "w", "width"), nullptr);
    if (hasEither (object, "lm", "leftMargin"))
        t.setProperty (ids::leftMargin, (double) either (object, "lm", "leftMargin"), nullptr);
    return SignatureSlot (t);
}

int SignatureSlot::getSortOrder() const { return (int) tree.getProperty (ids::sortOrder, 0); }
// A missing property reads as empty text, so absent and unknown types take the same path.
AccidentalType SignatureSlot::getType() const { return accidentalTypeOrFlat (tree[ids::accidentalType].toString()); }
juce::String SignatureSlot::getTypeText() const { return accidentalTypeToString (getType()); }
int SignatureSlot::getPitchClass() const { return pitchClassOrC (tree[ids::pitchClass].toString()); }
// Goes through the index, so the result comes from the name table even when the stored text is
// missing or unknown.
juce::String SignatureSlot::getLetter() const { return pitchLetterNames()[getPitchClass()]; }
double SignatureSlot::getWidth() const { return (double) tree.getProperty (ids::width, 0.0); }
double SignatureSlot::getLeftMargin() const { return (double) tree.getProperty (ids::leftMargin, 0.0); }
} // namespace hvr
