#pragma once

#include "products/tml/Fingering.h"
#include "products/tml/TmlEnums.h"

#include <juce_data_structures/juce_data_structures.h>

namespace tml
{
/** Typed reads and writes of the flute tool's "TML_STATE" tree; a cheap handle on the shared
    tree. Absent values read as their defaults. */
class TmlState
{
public:
    explicit TmlState (juce::ValueTree stateTree) : tree (std::move (stateTree)) {}

    FluteType getFluteType() const;
    void setFluteType (FluteType value);
    Direction getDirection() const;
    void setDirection (Direction value);
    Placement getNewPartPlace() const;
    void setNewPartPlace (Placement value);
    StaffSize getNewPartSize() const;
    void setNewPartSize (StaffSize value);
    bool getIntoNewPart() const;
    void setIntoNewPart (bool value);
    /** The stored key, "F#" when never set. */
    juce::String getFluteKey() const;
    void setFluteKey (const juce::String& key);
    Fingering getFingering() const;
    void setFingering (const Fingering& fingering);

    juce::ValueTree tree;
};

/** The key text the transposition uses: an empty text is "F#". */
juce::String normalizeFluteKey (const juce::String& key);
} // namespace tml
