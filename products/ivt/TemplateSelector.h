#pragma once

#include "products/ivt/IvtIds.h"
#include "ui/GadgetButton.h"

namespace ivt
{
/** The part template's file name in a field, with "Select" to choose another template file.
    Message thread only. */
class TemplateSelector final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit TemplateSelector (juce::ValueTree stateTree);
    ~TemplateSelector() override;

    /** The full path of the open score, when known. */
    std::function<juce::String()> scoreFile;

    /** Where "Select" opens: the template's folder, else the score's. */
    juce::File getStartFolder() const;

    /** Takes a chosen file when it still exists; anything else changes nothing. */
    void applyChosenFile (const juce::File& file);
    const juce::String& getShownName() const noexcept { return shownName; }
    GadgetButton& getSelectButton() noexcept { return selectButton; }

    void resized() override;
    void paint (juce::Graphics& g) override;

    static constexpr int buttonWidth = 80;

private:
    void openChooser();
    void refreshName();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree state;
    GadgetButton selectButton;
    juce::String shownName;
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace ivt
