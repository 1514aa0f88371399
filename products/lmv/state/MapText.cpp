#include "products/lmv/state/MapText.h"

namespace lmv::maptext
{
namespace
{
/** Splits at every separator that is not inside double quotes; quotes stay in the pieces. */
juce::StringArray splitOutsideQuotes (const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray pieces;
    juce::String current;
    bool quoted = false;
    for (auto c : text)
    {
        if (c == '"')
            quoted = ! quoted;
        if (c == separator && ! quoted)
        {
            pieces.add (current);
            current.clear();
            continue;
        }
        current += juce::String::charToString (c);
    }
    pieces.add (current);
    return pieces;
}

/** A comma or colon in a bare value would split it on reading. */
bool needsQuotes (const juce::String& value)
{
    return value.containsAnyOf (",:");
}
} // namespace

Map parse (const juce::String& text)
{
    Map map;
    const auto body = text.trimCharactersAtStart ("{").trimCharactersAtEnd ("}");
    for (const auto& piece : splitOutsideQuotes (body, ','))
    {
        const auto parts = splitOutsideQuotes (piece, ':');
        const auto key = parts[0].trim();
        if (parts.size() < 2 || key.isEmpty())
            continue;
        map.emplace (key, parts[1].trimCharactersAtStart ("\"").trimCharactersAtEnd ("\""));
    }
    return map;
}

juce::String write (const Map& map)
{
    juce::StringArray entries;
    for (const auto& [key, value] : map)
        entries.add (key + ":" + (needsQuotes (value) ? "\"" + value + "\"" : value));
    return "{" + entries.joinIntoString (", ") + "}";
}
} // namespace lmv::maptext
