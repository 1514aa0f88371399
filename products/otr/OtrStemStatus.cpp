/*
 * Converts between a stem's status and its stored text through one table.
 */
#include "products/otr/OtrStemStatus.h"

#include <array>

namespace otr
{
namespace
{
// The order must follow the enum's values, which serve as indexes: Processing is 2, the third
// text.
constexpr std::array<const char*, 5> stemStatusTexts { "Idle", "Cued", "Processing", "Failed", "Exported" };
} // namespace

juce::String stemStatusToString (StemStatus status)
{
    const auto index = static_cast<size_t> (status);
    return index < stemStatusTexts.size() ? juce::String (stemStatusTexts[index]) : juce::String();
}

StemStatus stemStatusFromString (const juce::String& text)
{
    for (size_t i = 0; i < stemStatusTexts.size(); ++i)
        if (text == stemStatusTexts[i])
            return static_cast<StemStatus> (i);
    return StemStatus::Idle;
}
} // namespace otr
