#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <compare>

namespace lmv
{
/** A score position: a bar id and ticks from the start of that bar (1024 ticks to a whole note),
    or no position at all. Text form "barId,pos"; a null position is the empty text. */
class Poser
{
public:
    Poser() = default;
    Poser (int barIdToUse, int posToUse) : barId (barIdToUse), pos (posToUse) {}

    /** A null position with bar id and offset -1, as parsing something that is not a position gives. */
    static Poser null();

    bool isNull() const { return nullFlag; }
    /** Sets only the flag; bar id and offset keep their values. */
    void setNull() { nullFlag = true; }

    juce::String toString() const;
    static Poser fromString (const juce::String& text);
    /** The "barId" and "pos" properties of a node (absent reads 0); never null. */
    static Poser fromTree (const juce::ValueTree& node);

    bool operator== (const Poser&) const = default;
    /** Bar ids first, then offsets; unordered when either side is null. */
    std::partial_ordering operator<=> (const Poser& other) const;

    int barId = 0;
    int pos = 0;

private:
    bool nullFlag = false;
};
} // namespace lmv
