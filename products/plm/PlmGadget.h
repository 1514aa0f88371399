#pragma once

#include "products/plm/IPlmActionSender.h"
#include "products/plm/PlmLayoutScriptEditor.h"
#include "ui/Gadget2.h"
#include "ui/GadgetButton.h"

namespace plm
{
/** The page-layout panel: the script editor with "Apply" below it. A script that cannot be read
    is not sent; its message stands above the editor until the next apply or until the text no
    longer has that fault. What the host left out of a script sent stands until the next apply. */
class PlmGadget final : public Gadget2
{
public:
    PlmGadget (juce::ValueTree stateTree, IPlmActionSender& actionSender);

    void apply();
    /** Puts the text above the editor in place of any message there. */
    void showMessage (const juce::String& text);

    PlmLayoutScriptEditor& getEditor() noexcept { return editor; }
    GadgetButton& getApplyButton() noexcept { return applyButton; }
    const juce::String& getErrorText() const noexcept { return errorText; }

    void layoutContent() override;
    void paintOverlay (juce::Graphics& g) override;

private:
    juce::Rectangle<float> errorArea() const;
    void forgetRefusalOnceFixed();

    juce::ValueTree state;
    IPlmActionSender& sender;
    PlmLayoutScriptEditor editor { state };
    GadgetButton applyButton;
    juce::String errorText;
    bool errorIsTheScripts = false;
};
} // namespace plm
