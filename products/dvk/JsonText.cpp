#include "products/dvk/JsonText.h"

namespace dvk
{
juce::var readJsonText (const juce::String& text)
{
    juce::var parsed;
    if (text.isEmpty() || juce::JSON::parse (text, parsed).failed())
        return {};
    return parsed;
}

juce::String writeJsonText (const juce::var& content)
{
    return content.isVoid() || content.isUndefined() ? juce::String() : juce::JSON::toString (content, false, 15);
}
} // namespace dvk
