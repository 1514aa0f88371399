#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** Where a note is drawn while it is dragged or resized, before the change is committed.
    Stored as a JSON object {"previewBarId", "previewPos", "previewDur"}. */
struct PreviewInfo
{
    int barId = 0;
    int pos = 0;
    int dur = 0;

    PreviewInfo() = default;
    /** A length of 0 or less becomes 1. */
    PreviewInfo (int barId, int pos, int dur);

    /** Empty or invalid text, or JSON that is not an object, gives the cleared value (all 0). */
    static PreviewInfo fromString (const juce::String& text);
    juce::String toString() const;

    bool operator== (const PreviewInfo&) const = default;
};
} // namespace lmv
