#pragma once

#include <juce_core/juce_core.h>

/** Reading and writing the text files that the kit and the companion plug-in exchange. */
namespace comm::mailbox
{
/** The lines of a file the host may have written: UTF-16 when it starts with a UTF-16 byte-order
    mark, UTF-8 (with or without one) otherwise. Line ends are removed; a line that is not valid
    UTF-8 is logged and read as empty, so it is skipped like any empty line. A missing file has
    no lines. */
juce::StringArray readLines (const juce::File& file);

/** The integer at the start of the text: blanks skipped, an optional minus, the digits; 0 without digits. */
int leadingInt (const juce::String& text);

/** The value of a counter line "name=Xnumber": the number read past the "=" and the letter. */
int counterValue (const juce::String& line);

/** Replaces the file with the text, as UTF-8 without a byte-order mark; false when it could not. */
bool replaceText (const juce::File& file, const juce::String& text);

/** Appends the text, as UTF-8; false when it could not. */
bool appendText (const juce::File& file, const juce::String& text);
} // namespace comm::mailbox
