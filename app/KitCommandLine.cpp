/*
 * Splits a command line into tokens once, at construction, and answers questions about options
 * from that list; quotes stay in the tokens until getValueOf() strips them.
 */
#include "app/KitCommandLine.h"

KitCommandLine::KitCommandLine (const juce::String& commandLine) : tokens (tokenise (commandLine)) {}

juce::StringArray KitCommandLine::tokenise (const juce::String& commandLine)
{
    juce::StringArray result;
    juce::String token;
    bool quoted = false;
    for (auto c : commandLine)
    {
        // The quote only flips the state and is still added below, so "a b" stays one token of
        // five characters. An unclosed quote runs to the end of the line.
        if (c == '"')
            quoted = ! quoted;
        if (! quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
        {
            if (token.isNotEmpty())
                result.add (token);
            token.clear();
            continue;
        }
        token += c;
    }
    if (token.isNotEmpty())
        result.add (token);
    return result;
}

bool KitCommandLine::has (const juce::String& option) const
{
    return tokens.contains (option);
}

static bool isQuote (juce::juce_wchar c)
{
    return c == '"' || c == '\'';
}

juce::String KitCommandLine::getProductCode() const
{
    return getValueOf ("--open-product");
}

juce::String KitCommandLine::getValueOf (const juce::String& option) const
{
    const int index = tokens.indexOf (option);
    if (index < 0 || index + 1 >= tokens.size())
        return {};

    auto value = tokens[index + 1];
    if (isQuote (value[0]))
    {
        // The closing quote may be missing. A lone quote or an empty pair gives an empty value,
        // the same as a missing option.
        value = value.substring (1);
        if (isQuote (value.getLastCharacter()))
            value = value.dropLastCharacters (1);
    }
    return value.trim();
}
