#include "products/dvk/JsonText.h"

#include "core/OutsideJson.h"

namespace dvk
{
juce::var readJsonText (const juce::String& text)
{
    // The state file may have been changed outside the kit: it is read as any outside JSON.
    juce::var parsed;
    if (text.isEmpty() || utils::parseOutsideJson (text, parsed).failed())
        return {};
    return parsed;
}

juce::String writeJsonText (const juce::var& content)
{
    return content.isVoid() || content.isUndefined() ? juce::String() : juce::JSON::toString (content, false, 15);
}
} // namespace dvk
