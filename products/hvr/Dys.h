#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace hvr
{
/** The vertical offsets of a signature's accidentals, one per slot in slot order, in
    thirty-seconds of a staff space above the staff's middle line; at most 16 are kept. */
class Dys
{
public:
    static constexpr size_t maxOffsets = 16;

    Dys() = default;
    /** Keeps the first 16. */
    explicit Dys (std::vector<int> offsets);

    /** Pieces split at ",", trimmed; a piece that is no number reads as 0. */
    static Dys fromText (const juce::String& text);
    /** An array of integers, or a text in the "DYS" form; anything else gives no offsets. */
    static Dys fromVar (const juce::var& value);
    /** The layout's "DYS". */
    static Dys of (const juce::ValueTree& layout);

    juce::String toText() const;
    juce::var toVar() const;
    void writeTo (juce::ValueTree& layout) const;

    /** The offset of slot i, 0 for a slot without one. */
    int at (size_t i) const { return i < offsets.size() ? offsets[i] : 0; }
    size_t size() const noexcept { return offsets.size(); }
    /** Appends when fewer than 16 are held; returns whether it did. */
    bool append (int offset);
    void erase (size_t i);
    const std::vector<int>& values() const noexcept { return offsets; }

private:
    std::vector<int> offsets;
};
} // namespace hvr
