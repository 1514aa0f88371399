#pragma once

#include "products/lmv/curves/automation/pref/AuTabPanel.h"

#include <array>
#include <memory>

namespace lmv::au::pref
{
/** The "Automation Tabs" group of the preferences window: twelve rows over the tab service and a
    "Load Defaults" button, which fills the rows without saving. */
class AuPref : public juce::Component, private juce::Button::Listener
{
public:
    static constexpr int rowCount = 12;

    explicit AuPref (ILumivar& product);
    ~AuPref() override;

    void loadRows();
    /** Every row becomes a tab numbered from 1, empty rows included; then the service saves. */
    /** The rows become the tab list and are saved; on failure the tab list stays as it was. */
    juce::Result saveRows();

    void resized() override;
    void paint (juce::Graphics& g) override;

    AuTabPanel& getRow (int index) { return *rows[(std::size_t) index]; }
    juce::TextButton& getLoadDefaultsButton() { return loadDefaults; }

private:
    void showTabs (const std::vector<AuTabConfig>& tabs);
    void buttonClicked (juce::Button*) override;

    ILumivar& lumivar;
    std::array<std::unique_ptr<AuTabPanel>, rowCount> rows;
    juce::TextButton loadDefaults { "Load Defaults" };
};
} // namespace lmv::au::pref
