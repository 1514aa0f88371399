#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace tml
{
enum class TmlHolePosition { Open = 0, Covered = 1, HalfCovered = 2 };

/** One flute diagram: the state of each hole, hole 0 at the top. Its text form (the hole string)
    has one symbol per hole: "1" covered, "H" half covered, "0" open. */
class Fingering
{
public:
    static constexpr int holeCount = 6;

    /** Character i gives hole i: "1" covered, "H" half covered, anything else open; every
        character becomes an entry, so a longer text holds more entries. */
    static Fingering fromString (const juce::String& text);
    /** Exactly six symbols, one per hole 0 to 5; further entries are dropped. */
    juce::String toString() const;

    TmlHolePosition getHole (int index) const;
    void setHole (int index, TmlHolePosition position);

private:
    std::map<int, TmlHolePosition> holes;
};
} // namespace tml
