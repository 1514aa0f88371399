#pragma once

#include <juce_core/juce_core.h>

/** The number reading shared by the model's value texts (positions, meters, phantom ids). */
namespace lmv::textnum
{
/** Reads a leading decimal integer the way C atoi does: blanks and a sign first, stops at the
    first other character, 0 without digits. Never overflows (saturates at the int range). */
int atoiLike (const juce::String& text);
/** The same, of the characters from `text` up to `end` alone, read in place. */
int atoiLike (juce::String::CharPointerType text, juce::String::CharPointerType end);

/** Splits at every occurrence of the separator, keeping empty pieces ("" gives one piece). */
juce::StringArray splitAll (const juce::String& text, juce::juce_wchar separator);
} // namespace lmv::textnum
