/*
 * Converts track kinds to and from their stored text, with staff as fallback.
 */
#include "products/lmv/model/TrackTypeText.h"

namespace lmv
{
TrackKind trackTypeFromString (const juce::String& text)
{
    return text == "Audio" ? audioTrack : staffTrack;
}

juce::String trackTypeToString (int kind)
{
    return kind == audioTrack ? "Audio" : "Notation";
}
} // namespace lmv
