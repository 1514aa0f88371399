/*
 * Moves the tab list between the tab service and twelve editable rows. Loading and the defaults
 * button only fill the rows; saveRows alone writes them back to the service. It also draws the
 * titled group frame around them.
 */
#include "products/lmv/curves/automation/pref/AuPref.h"

#include "core/AppInfo.h"
#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ILumivar.h"

namespace lmv::au::pref
{
namespace
{
const juce::Rectangle<int> titleArea (20, 20, 220, 20);
// Twelve rows of 40 plus 60 make the group 540 high, from 60 to 600.
const juce::Rectangle<int> groupArea (20, 60, 560, AuPref::rowCount * 40 + 60);
const juce::Rectangle<int> groupLabelArea (40, 50, 120, 20);
const juce::Colour background (0xfff0f0f0);
const juce::Colour frame (0xffdcdcdc);
} // namespace

AuPref::AuPref (ILumivar& product) : lumivar (product)
{
    for (int i = 0; i < rowCount; ++i)
    {
        rows[(std::size_t) i] = std::make_unique<AuTabPanel> (i, product);
        addAndMakeVisible (*rows[(std::size_t) i]);
    }
    loadDefaults.addListener (this);
    addAndMakeVisible (loadDefaults);
}

AuPref::~AuPref() { loadDefaults.removeListener (this); }

void AuPref::loadRows() { showTabs (lumivar.getAuTabSvc()->getEntries()); }

void AuPref::showTabs (const std::vector<AuTabConfig>& tabs)
{
    // Rows beyond the list are cleared so that none keeps an older tab; entries beyond the last
    // row are not shown.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (i < tabs.size())
            rows[i]->setTab (tabs[i]);
        else
            rows[i]->clearTab();
    }
}

juce::Result AuPref::saveRows()
{
    auto& svc = *lumivar.getAuTabSvc();
    // This must be a copy taken before clear, since it is what a failed save puts back.
    const auto previous = svc.getEntries();
    svc.clear();
    for (int i = 0; i < rowCount; ++i)
    {
        auto tab = rows[(std::size_t) i]->getTab();
        // A row reports index 0, so its number is given here from its place: the first row becomes
        // tab 1.
        tab.index = i + 1;
        svc.add (tab, AuTabSvc::maxTabs);
    }
    const auto saved = svc.save();
    if (saved.failed())
    {
        svc.clear();
        for (const auto& tab : previous)
            svc.add (tab, AuTabSvc::maxTabs);
    }
    return saved;
}

void AuPref::buttonClicked (juce::Button*) { showTabs (AuTabSvc::makeDefaults()); }

void AuPref::resized()
{
    for (int k = 0; k < rowCount; ++k)
        rows[(std::size_t) k]->setBounds (groupArea.getX(), groupArea.getY() + 20 + 40 * k, groupArea.getWidth(), 20);
    // The button's top is at 560, below the last row, which ends at 540.
    loadDefaults.setBounds (groupArea.getX() + 10, groupArea.getBottom() - 40, 110, 30);
}

void AuPref::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (juce::Colours::black);
    g.drawText (appinfo::getAppName() + " | Preferences", titleArea, juce::Justification::centredLeft);
    g.setColour (frame);
    g.drawRect (groupArea, 1);
    // The label area straddles the frame's top edge, so filling it with the background opens a gap
    // in the line for the text.
    g.setColour (background);
    g.fillRect (groupLabelArea);
    g.setColour (juce::Colours::black);
    g.drawText ("Automation Tabs", groupLabelArea, juce::Justification::centredLeft);
}
} // namespace lmv::au::pref
