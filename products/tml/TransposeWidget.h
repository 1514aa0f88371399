#pragma once

#include "products/tml/FluteKeyEditor.h"
#include "ui/GadgetButton.h"

namespace tml
{
/** The transpose drawer: the flute's key, the target notation, same staff or a new staff (with
    its place and size), and "Transpose", which stores a key being typed before it asks. */
class TransposeWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit TransposeWidget (juce::ValueTree stateTree);
    ~TransposeWidget() override;

    std::function<void()> onTranspose;

    void refresh();
    /** While a transposition waits for the host, "Transpose" says so (and stays pressable, so
        that a further press can be told why nothing happens). */
    void setPending (bool pending);

    FluteKeyEditor& getKeyEditor() noexcept { return keyEditor; }
    GadgetButton& getConcertButton() noexcept { return concert; }
    GadgetButton& getNakaiButton() noexcept { return nakai; }
    GadgetButton& getSameStaffButton() noexcept { return sameStaff; }
    GadgetButton& getNewStaffButton() noexcept { return newStaff; }
    GadgetButton& getAboveButton() noexcept { return above; }
    GadgetButton& getBelowButton() noexcept { return below; }
    GadgetButton& getSmallButton() noexcept { return small; }
    GadgetButton& getNormalButton() noexcept { return normal; }
    GadgetButton& getTransposeButton() noexcept { return transposeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int rowHeight = 25, sideMargin = 10, keyWidth = 60;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void wireButtons();

    FluteKeyEditor keyEditor;
    GadgetButton concert, nakai, sameStaff, newStaff, above, below, small, normal;
    GadgetButton transposeButton;
    juce::ValueTree state;
};
} // namespace tml
