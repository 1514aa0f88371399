#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The layout script: "12a4 - 22a3 - 30a3" says page 1 ends with bar 12 and holds 4 systems,
    page 2 ends with bar 22 and holds 3, and so on. Entries are separated by "-" or new lines. */
namespace plm
{
/** How the script's entries are written, in words, for the messages that ask for them. */
inline constexpr const char* layoutEntryForm = "one entry per page: its last bar, the letter a and its number of systems, such as 8a2";

/** {"error"?, "pageList": [{"index", "firstBar", "lastBar", "systemCount", "systemList"}, ...]};
    "error" is there only when an entry is malformed or the script asks for more systems than a
    script may, and the pages before that entry are kept. */
juce::var parseLayoutScript (const juce::String& script);

/** Divides bars firstBar..lastBar into systemCount systems of nearly equal length, stepping a
    32-bit float position: an array of {"firstBar", "lastBar"}. */
juce::var buildSystemList (int firstBar, int lastBar, int systemCount);

/** Whether a parse result ends a page at a bar of the score (1 on): the host puts the end-of-page
    break on each page's last bar, and bar 0, all "a" or "0a0" give, is none. */
bool endsAPage (const juce::var& parsed);

/** What the host left out of a parse result laid out on a score of barCount bars (it lays out only
    the bars the score has): the bars past its end and the pages that lost systems or went whole;
    empty when the script stays within the score. */
juce::String describeCut (const juce::var& parsed, int barCount);

/** The script of a "PAGE_LIST" tree: "<last bar>a<systems>" per page, joined by " - ". */
juce::String buildLayoutScript (const juce::ValueTree& pageList);

/** The C library's reading of a leading decimal number (white space, sign, digits), but held at
    the ends of the int range instead of overflowing. */
int readLeadingInt (const juce::String& text);
} // namespace plm
