#pragma once

#include "products/hvr/AccidentalModel.h"

#include <juce_data_structures/juce_data_structures.h>

namespace hvr
{
/** The product's settings and drawn signature: a value wrapper over the "HVR_STATE" tree (copies
    share the tree). */
class State
{
public:
    explicit State (juce::ValueTree stateTree);

    /** The "SIGNATURE_LAYOUT" child, created when missing; older files are brought into the
        current form here (a root "SIGNATURE" moves into it, "diatonicPitch" becomes a letter). */
    juce::ValueTree getSignatureLayout() const;

    ApplyTarget getApplyTarget() const;
    void setApplyTarget (ApplyTarget target);
    /** True when absent. */
    bool getApplyPitchShift() const;
    void setApplyPitchShift (bool on);

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};

/** The layout's "SIGNATURE", created when missing. */
juce::ValueTree signatureOf (juce::ValueTree layout);
/** The signature's "SLOT_LIST", created when missing. */
juce::ValueTree slotListOf (juce::ValueTree signature);
/** The slot list of the layout's signature. */
juce::ValueTree layoutSlots (juce::ValueTree layout);
} // namespace hvr
