#include "app/KitCommandLine.h"

KitCommandLine::KitCommandLine (const juce::String& commandLine) : tokens (tokenise (commandLine)) {}

juce::StringArray KitCommandLine::tokenise (const juce::String& commandLine)
{
    juce::StringArray result;
    juce::String token;
    bool quoted = false;
    for (auto c : commandLine)
    {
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
    const int option = tokens.indexOf ("--open-product");
    if (option < 0 || option + 1 >= tokens.size())
        return {};

    auto code = tokens[option + 1];
    if (isQuote (code[0]))
    {
        code = code.substring (1);
        if (isQuote (code.getLastCharacter()))
            code = code.dropLastCharacters (1);
    }
    return code.trim();
}
