#include "products/hvr/HvrState.h"

#include "products/hvr/Dys.h"
#include "products/hvr/HvrIds.h"

namespace hvr
{
juce::ValueTree signatureOf (juce::ValueTree layout)
{
    return layout.getOrCreateChildWithName (ids::SIGNATURE, nullptr);
}

juce::ValueTree slotListOf (juce::ValueTree signature)
{
    return signature.getOrCreateChildWithName (ids::SLOT_LIST, nullptr);
}

juce::ValueTree layoutSlots (juce::ValueTree layout)
{
    return slotListOf (signatureOf (std::move (layout)));
}

namespace
{
/** Slots of older files carry a diatonic pitch instead of a letter: the letter is taken from it,
    and the drawn heights from the same pitches when the layout has none. */
void upgradeSlots (juce::ValueTree layout)
{
    auto slots = layoutSlots (layout);
    Dys collected;
    for (auto slot : slots)
    {
        if (slot.hasProperty (ids::pitchClass) || ! slot.hasProperty (ids::diatonicPitch))
            continue;
        const int d = slot[ids::diatonicPitch];
        slot.setProperty (ids::pitchClass, pitchLetterNames()[pitchClassOf (d)], nullptr);
        slot.removeProperty (ids::diatonicPitch, nullptr);
        collected.append ((d - 41) * 16);
    }
    if (layout[ids::DYS].toString().isEmpty() && slots.getNumChildren() > 0 && collected.size() > 0)
        collected.writeTo (layout);
}
} // namespace

State::State (juce::ValueTree stateTree) : tree (std::move (stateTree)) {}

juce::ValueTree State::getSignatureLayout() const
{
    auto root = tree; // a handle: the shared tree is changed, not this wrapper
    auto layout = root.getChildWithName (ids::SIGNATURE_LAYOUT);
    if (! layout.isValid())
    {
        layout = juce::ValueTree (ids::SIGNATURE_LAYOUT);
        if (auto old = root.getChildWithName (ids::SIGNATURE); old.isValid())
        {
            root.removeChild (old, nullptr);
            layout.appendChild (old, nullptr);
        }
        root.appendChild (layout, nullptr);
    }
    upgradeSlots (layout);
    return layout;
}

ApplyTarget State::getApplyTarget() const { return applyTargetFromString (tree[ids::applyTarget].toString()); }

void State::setApplyTarget (ApplyTarget target)
{
    tree.setProperty (ids::applyTarget, applyTargetToString (target), nullptr);
}

bool State::getApplyPitchShift() const { return (bool) tree.getProperty (ids::applyPitchShift, true); }

void State::setApplyPitchShift (bool on) { tree.setProperty (ids::applyPitchShift, on, nullptr); }
} // namespace hvr
