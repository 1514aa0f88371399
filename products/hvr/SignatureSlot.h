#pragma once

#include "products/hvr/AccidentalModel.h"

#include <juce_data_structures/juce_data_structures.h>

namespace hvr
{
/** One accidental of a signature: a value wrapper over its "SIGNATURE_SLOT" tree (copies share
    the tree). Its place in "SLOT_LIST" is its order. */
class SignatureSlot
{
public:
    explicit SignatureSlot (juce::ValueTree slotTree);
    /** A new slot tree. */
    static SignatureSlot create (int sortOrder, AccidentalType type, int pitchClass);
    /** Reads a slot object with short or long keys ("so"/"sortOrder", "at"/"accidentalType",
        "pc"/"pitchClass", else "dp"/"diatonicPitch", "w"/"width", "lm"/"leftMargin"); the short
        key wins; absent or unreadable fields stay unset. */
    static SignatureSlot fromJson (const juce::var& object);

    int getSortOrder() const;
    /** Unknown texts count as Flat. */
    AccidentalType getType() const;
    juce::String getTypeText() const;
    /** Unknown letters count as C. */
    int getPitchClass() const;
    juce::String getLetter() const;
    double getWidth() const;
    double getLeftMargin() const;

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace hvr
