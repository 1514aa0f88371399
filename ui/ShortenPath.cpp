/*
 * Shortens a path for display, trying the form with its first and last parts before cutting off
 * the end.
 */
#include "ShortenPath.h"

namespace
{
// The dots count towards the limit: 10 keeps seven characters, and 3 or less leaves just the dots.
juce::String cutWithDots (const juce::String& text, int maxLength)
{
    return text.substring (0, juce::jmax (0, maxLength - 3)) + "...";
}
} // namespace

juce::String shortenPath (juce::String path, int maxLength)
{
    if (path.isEmpty())
        return {};

    path = path.replaceCharacter ('\\', '/');
    if (path.length() <= maxLength)
        return path;

    // A leading slash makes the first token empty, so "/home/user/a.txt" becomes "/.../a.txt".
    juce::StringArray tokens;
    tokens.addTokens (path, "/", "");
    if (tokens.size() <= 1)
        return cutWithDots (path, maxLength);

    const auto candidate = tokens[0] + "/.../" + tokens[tokens.size() - 1];
    return candidate.length() > maxLength ? cutWithDots (path, maxLength) : candidate;
}
