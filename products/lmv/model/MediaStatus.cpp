/*
 * Converts by position in one text table, so the table's order must match the enum values.
 */
#include "products/lmv/model/MediaStatus.h"

namespace lmv
{
namespace
{
const char* const statusTexts[] = { "Ok", "Missing", "Unsupported" };
}

MediaStatus mediaStatusFromString (const juce::String& text)
{
    for (int i = 0; i < 3; ++i)
        if (text == statusTexts[i])
            return (MediaStatus) i;
    return MediaStatus::missing;
}

juce::String mediaStatusToString (MediaStatus status)
{
    const auto i = (int) status;
    // The range check keeps the index inside the table: 7 falls back to 1.
    return statusTexts[i >= 0 && i < 3 ? i : 1];
}
} // namespace lmv
