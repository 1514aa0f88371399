#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** Identity of a phantom note: where it started and how long it was when first read.
    Text form "barId,pos,dur". */
struct PhantomId
{
    PhantomId() = default;
    PhantomId (int barIdToUse, int posToUse, int durToUse) : barId (barIdToUse), pos (posToUse), dur (durToUse) {}

    juce::String toString() const;
    /** Missing pieces read as 0. */
    static PhantomId fromString (const juce::String& text);

    bool operator== (const PhantomId&) const = default;

    int barId = 0;
    int pos = 0;
    int dur = 0;
};
} // namespace lmv
