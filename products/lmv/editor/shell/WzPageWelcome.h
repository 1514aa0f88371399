#pragma once

#include "products/lmv/editor/shell/WizardPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace lmv
{
class ILumivar;

/** The wizard's one page: tells the user to enable the host's WebSocket interface. "Continue"
    records the wizard as finished in LMV_STATE (event 0); "Close" leaves it unfinished (event 1). */
class WzPageWelcome : public juce::Component, public WizardPage
{
public:
    static constexpr int continueEvent = 0;
    static constexpr int closeEvent = 1;

    WzPageWelcome (juce::ValueTree productState, WizardPage::Listener& listener, ILumivar& product);

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::TextButton& getCloseButton() { return closeButton; }
    juce::TextButton& getContinueButton() { return continueButton; }

private:
    juce::ValueTree state;
    juce::Image banner, picture;
    juce::TextButton closeButton { "Close" }, continueButton { "Continue" };
    std::map<juce::String, juce::Rectangle<float>> layout;
    bool paintedOnce = false;
};
} // namespace lmv
