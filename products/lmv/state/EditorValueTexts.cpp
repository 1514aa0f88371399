/*
 * Converts the edit tool and the height mode to and from their stored texts, with a default for
 * unknown input in both directions.
 */
#include "products/lmv/state/EditorValueTexts.h"

#include <array>

namespace lmv
{
namespace
{
// Indexed by EditTool value, so the order must follow the enum: "Scissors" at index 2 is
// editToolScissors.
constexpr std::array<const char*, 3> editToolTexts { "Pointer", "Phantom", "Scissors" };
}

int editToolFromString (const juce::String& text)
{
    for (size_t i = 0; i < editToolTexts.size(); ++i)
        if (text == editToolTexts[i])
            return (int) i;
    return editToolPointer;
}

juce::String editToolToString (int tool)
{
    if (tool < 0 || tool >= (int) editToolTexts.size())
        tool = editToolPointer;
    return editToolTexts[(size_t) tool];
}

int heightModeFromString (const juce::String& text)
{
    return text == "Fixed" ? heightModeFixed : heightModeAutoFit;
}

juce::String heightModeToString (int mode)
{
    return mode == heightModeFixed ? "Fixed" : "AutoFit";
}
} // namespace lmv
