#pragma once

#include <juce_core/juce_core.h>

// Text from outside the kit (the score's and the host's names, files on the user's disk, the model's
// words, a server's reply) as a one-line status, message or description shows it. Every such line
// shows outside text through these alone, so it stays one line that says what was given.
namespace utils
{
/** How much of a name or the model's text a line shows. */
constexpr int shownNameLength = 80;
/** How much of a path a line shows: enough for any path a user would read. */
constexpr int shownPathLength = 1024;
/** How much of a whole outside line a status shows. */
constexpr int shownLineLength = 400;

/** Control characters (DEL, C1 and the line separators too), quotes and backslashes escaped as JSON
    escapes them, cut after longest characters with "...". */
juce::String shownText (const juce::String& text, int longest = shownNameLength);
/** shownText() in double quotes. */
juce::String quoted (const juce::String& text, int longest = shownNameLength);
/** A whole line from outside (such as a refusal the host plug-in wrote round a score's name) as a
    status shows it: as shownText() but with its quotes and backslashes as they are. */
juce::String shownLine (const juce::String& text);
/** shownLine() cut after longest characters: a line the user confirms as a whole is not cut. */
juce::String shownLine (const juce::String& text, int longest);
/** A file's path as a line shows it, bare (as shownLine() shows a line). */
juce::String shownPath (const juce::String& path);
/** Paths one a line, each as shownPath() shows it. */
juce::String shownPaths (const juce::StringArray& paths);
} // namespace utils
