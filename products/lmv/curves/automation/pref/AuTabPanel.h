#pragma once

#include "products/lmv/curves/automation/AuTabConfig.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
class ILumivar;
}

namespace lmv::au::pref
{
/** One row of the "Automation Tabs" group: show toggle, controller, colour preset and a label of
    at most three characters. Controller item ids are the signed 8-bit code plus 1 (pitch bend -1). */
class AuTabPanel : public juce::Component
{
public:
    AuTabPanel (int rowNumber, ILumivar& product);

    void setTab (const AuTabConfig& tab);
    void clearTab();
    /** Index 0; no controller selected gives 255. */
    AuTabConfig getTab() const;

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::ComboBox& getControllerCombo() { return controllerCombo; }
    juce::ComboBox& getColourCombo() { return colourCombo; }
    juce::TextEditor& getLabelEditor() { return labelEditor; }

private:
    int rowTop() const;

    int row;
    ILumivar& lumivar;
    juce::ToggleButton showToggle;
    juce::ComboBox controllerCombo;
    juce::ComboBox colourCombo;
    juce::TextEditor labelEditor;
};
} // namespace lmv::au::pref
