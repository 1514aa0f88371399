/*
 * Rebuilds the page nodes from a host reply, without undo, taking the page count from the reply
 * rather than from the number of pages stored.
 */
#include "products/plm/PlmState.h"

namespace plm
{
void decodePageList (juce::ValueTree& state, const juce::var& reply)
{
    auto pageList = state.getOrCreateChildWithName (PlmState::PageList, nullptr);
    // Emptied before the array test, so pages of an earlier reply do not outlive it.
    pageList.removeAllChildren (nullptr);
    state.setProperty (PlmState::pageCount, (int) reply["pageCount"], nullptr);
    const auto* pages = reply["pageList"].getArray();
    if (pages == nullptr)
        return;
    for (const auto& entry : *pages)
    {
        if (! entry.isObject())
            continue;
        juce::ValueTree page (PlmState::Page);
        // A field the entry lacks is stored as 0.
        for (const juce::Identifier& property : { PlmState::index.get(), PlmState::firstBar.get(), PlmState::barCount.get(), PlmState::systemCount.get() })
            page.setProperty (property, (int) entry[property], nullptr);
        pageList.appendChild (page, nullptr);
    }
}
} // namespace plm
