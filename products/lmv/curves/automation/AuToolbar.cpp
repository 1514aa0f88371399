/*
 * Builds the row of automation tabs from the tab service's entries and turns a press on one into a
 * message carrying that tab's index. A rebuild drops the old tabs, adds the shown ones and lays
 * them out.
 */
#include "products/lmv/curves/automation/AuToolbar.h"

#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ILumivar.h"

namespace lmv::au
{
// Clicks between the tabs fall through to whatever lies behind; only the tabs themselves take the
// mouse.
AuToolbar::AuToolbar() { setInterceptsMouseClicks (false, true); }

void AuToolbar::rebuildTabs (ILumivar& lumivar)
{
    tabs.clear();
    for (const auto& entry : lumivar.getAuTabSvc()->getEntries())
        if (entry.show)
            addTab (entry.index, entry.tabLabel, juce::Colour (entry.colour));
    // Adding a tab does not place it, and the row's own size has not changed, so the layout is run
    // by hand.
    resized();
}

void AuToolbar::addTab (int index, const juce::String& label, juce::Colour colour)
{
    auto& tab = tabs.emplace_back (std::make_unique<AuTab> (index, label, colour));
    tab->onClick = [this, index] { send (AuToolbarMsg (AuToolbarMsg::tabChosen, index)); };
    addAndMakeVisible (*tab);
}

void AuToolbar::resized()
{
    for (size_t k = 0; k < tabs.size(); ++k)
        tabs[k]->setBounds ((int) k * (tabWidth + gap), 0, tabWidth, getHeight());
}
} // namespace lmv::au
