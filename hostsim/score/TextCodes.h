#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** The formatting codes inside a text (assumed rule): a code runs from one backslash to the next,
    as in "\fArial\", "\s32\", "\ctext.character.musictext\", "\B\", "\n\". The plain text drops
    font (\f), size (\s), character style (\c) and bold/italic/underline (\B\ \b\ \I\ \i\ \U\ \u\)
    codes and keeps the line breaks \n\ and \N\ as written. */
class TextCodes
{
public:
    static juce::String plainText (const juce::String& raw);
    /** The text split at every code boundary: each code is a piece of its own. */
    static juce::StringArray pieces (const juce::String& raw);
};
} // namespace hostsim
