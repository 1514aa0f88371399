#pragma once

#include "ui/ComboMenu.h"
#include "ui/ComboOption.h"
#include "ui/ICombo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace gui
{
/** The older option selector: a rounded grey box whose menu opens 2 px below it on every click
    and closes only on a pick. A pick is stored in the value first, then reported. */
class Combo : public ICombo,
              public juce::Component,
              public juce::Value::Listener
{
public:
    std::function<void (juce::String)> onChange;

    Combo();
    ~Combo() override;

    void addOption (juce::String id, juce::String label);
    void setBackgroundColour (juce::Colour c) { backgroundColour = c; }

    /** Stores the id (whether or not an option has it), then reports it. */
    void select (juce::String id) override;
    std::vector<std::unique_ptr<ComboOption>>& getOptions() override { return options; }
    void closeMenu() override;
    void closeMenuOnRelease() override;

    juce::String getSelectedId() const;
    /** The first option whose id is the stored one; null when none is or nothing is stored. */
    ComboOption* getSelectedOption() const;
    juce::Value& getValue() { return value; }
    ComboMenu& getMenu() { return menu; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void valueChanged (juce::Value&) override;

private:
    std::vector<std::unique_ptr<ComboOption>> options;
    juce::Value value;
    ComboMenu menu { this };
    juce::uint32 menuOpenings = 0;
    juce::Colour backgroundColour { 0xff666666 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Combo)
};
} // namespace gui
