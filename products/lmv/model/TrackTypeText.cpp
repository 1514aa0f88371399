#include "products/lmv/model/TrackTypeText.h"

namespace lmv
{
int trackTypeFromString (const juce::String& text)
{
    return text == "Audio" ? 1 : 0;
}

juce::String trackTypeToString (int kind)
{
    return kind == 1 ? "Audio" : "Notation";
}
} // namespace lmv
