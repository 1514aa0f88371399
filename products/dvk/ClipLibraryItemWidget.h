#pragma once

#include "products/dvk/ClipLibrary.h"
#include "products/dvk/LibraryChipContainer.h"
#include "products/dvk/State.h"
#include "ui/GadgetButton.h"

namespace dvk
{
using ClipLoadCallback = std::function<void (const juce::var&, TransferMode)>;

/** One numbered slot of the clip library: its chip, "Store" (the current chip into the slot) and
    "Load" (the slot's clip into the panel). */
class ClipLibraryItemWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    ClipLibraryItemWidget (State state, int slotNumber, ClipLoadCallback onLoad);
    ~ClipLibraryItemWidget() override;

    void store();
    void load();

    LibraryChipContainer& getChip() noexcept { return chip; }
    GadgetButton& getStoreButton() noexcept { return storeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void observe (juce::ValueTree item);
    void refresh();

    State state;
    int slotNumber;
    ClipLoadCallback onLoad;
    LibraryChipContainer chip;
    GadgetButton storeButton, loadButton;
    // The observed item node (invalid when none); its listener stays with this object.
    juce::ValueTree observed;
};
} // namespace dvk
