/*
 * Maps mute states through a text table indexed by enum value, so both must keep the same order.
 */
#include "products/lmv/model/MuteMode.h"

namespace lmv
{
namespace
{
const char* const muteTexts[] = { "muted", "halfMuted", "notMuted" };
}

MuteMode muteModeFromString (const juce::String& text)
{
    if (text == muteTexts[0])
        return MuteMode::muted;
    return text == muteTexts[1] ? MuteMode::halfMuted : MuteMode::notMuted;
}

juce::String muteModeToString (MuteMode mode)
{
    const auto i = (int) mode;
    // The empty text reads back as not muted.
    return i >= 0 && i < 3 ? juce::String (muteTexts[i]) : juce::String();
}
} // namespace lmv
