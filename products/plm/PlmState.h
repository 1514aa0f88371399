#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

namespace plm
{
/** The names of the product's in-memory "STATE" tree and its "PAGE_LIST" of "PAGE" children. */
struct PlmState
{
    static constexpr utils::NamedIdentifier<"STATE"> State {};
    static constexpr utils::NamedIdentifier<"PAGE_LIST"> PageList {};
    static constexpr utils::NamedIdentifier<"PAGE"> Page {};
    static constexpr utils::NamedIdentifier<"pageCount"> pageCount {};
    static constexpr utils::NamedIdentifier<"layoutScript"> layoutScript {};
    static constexpr utils::NamedIdentifier<"index"> index {};
    static constexpr utils::NamedIdentifier<"firstBar"> firstBar {};
    static constexpr utils::NamedIdentifier<"barCount"> barCount {};
    static constexpr utils::NamedIdentifier<"systemCount"> systemCount {};
};

/** Replaces the state's "PAGE_LIST" with the pages of an "init" reply and sets "pageCount".
    Elements of "pageList" that are not objects are skipped; a "pageList" that is not an array
    leaves the list empty. */
void decodePageList (juce::ValueTree& state, const juce::var& reply);
} // namespace plm
