/*
 * Maps lane modes to texts and back, a mode being its text's index in one list.
 */
#include "products/lmv/model/ShowLaneMode.h"

namespace lmv
{
namespace
{
const juce::StringArray& laneModeTexts()
{
    static const juce::StringArray texts { "None", "Velocity", "Automation" };
    return texts;
}
} // namespace

int showLaneModeFromString (const juce::String& text)
{
    // indexOf gives -1 for an unknown text, which becomes 0.
    return juce::jmax (0, laneModeTexts().indexOf (text));
}

juce::String showLaneModeToString (int mode)
{
    return laneModeTexts()[juce::isPositiveAndBelow (mode, 3) ? mode : 0];
}
} // namespace lmv
