#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace plm
{
/** The names of the product's in-memory "STATE" tree and its "PAGE_LIST" of "PAGE" children. */
struct PlmState
{
    static inline const juce::Identifier State { "STATE" }, PageList { "PAGE_LIST" }, Page { "PAGE" };
    static inline const juce::Identifier pageCount { "pageCount" }, layoutScript { "layoutScript" };
    static inline const juce::Identifier index { "index" }, firstBar { "firstBar" }, barCount { "barCount" },
        systemCount { "systemCount" };
};

/** Replaces the state's "PAGE_LIST" with the pages of an "init" reply and sets "pageCount".
    Elements of "pageList" that are not objects are skipped; a "pageList" that is not an array
    leaves the list empty. */
void decodePageList (juce::ValueTree& state, const juce::var& reply);
} // namespace plm
