#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** The stand-in's "PDF" of a score (assumed): a small valid PDF with one page per page of the
    layout model, each naming the score's title and "Page n: bars a-b"; the document's Title is
    the score's title. A page summary, not an engraving. */
class PdfSummary
{
public:
    static juce::MemoryBlock make (const SimScore& score);
    /** The bars shown on each page, first and last, from the layout model. */
    static std::vector<std::pair<int, int>> pageBars (const SimScore& score);

private:
    /** A literal string for the page text (WinAnsi; characters beyond it become '?'). */
    static juce::String literal (const juce::String& text);
    /** A text string for the document information (UTF-16BE with its byte-order mark). */
    static juce::String unicodeHex (const juce::String& text);
};
} // namespace hostsim
