#pragma once

#include "products/fnc/FncDiagramBuilder.h"
#include "products/fnc/FncDiagramSizeWidget.h"
#include "products/fnc/FncLibraryWidget.h"
#include "ui/Gadget2.h"
#include "ui/GadgetMainButton.h"

namespace fnc
{
/** The panel: the diagram editor on the left; on the right "Insert Diagram", the size choice,
    "Add Bass Note", "Add to Library" and the library. Every control writes into the trees. */
class FncGadget final : public Gadget2, private juce::ValueTree::Listener
{
public:
    FncGadget (juce::ValueTree stateTree, juce::ValueTree libraryTree);
    ~FncGadget() override;

    std::function<void()> onInsert;

    void toggleBassNote();
    void addToLibrary();
    /** The chord name, or "name (N)" past the highest number stored under that name. */
    juce::String uniqueStoreName (const juce::String& chordName);
    void loadLibraryItem (const juce::ValueTree& item);
    void refreshBassButton();

    GadgetMainButton& getInsertButton() noexcept { return insertButton; }
    GadgetButton& getBassButton() noexcept { return bassButton; }
    GadgetButton& getLibraryButton() noexcept { return libraryButton; }
    FncDiagramBuilder& getEditor() noexcept { return editor; }
    FncDiagramSizeWidget& getSizeWidget() noexcept { return sizeWidget; }
    FncLibraryWidget& getLibraryWidget() noexcept { return libraryWidget; }

    void layoutContent() override;
    void paintOverlay (juce::Graphics& g) override;
    void paintBody (juce::Graphics& g) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree state, library;
    GadgetMainButton insertButton;
    GadgetButton bassButton, libraryButton;
    FncDiagramBuilder editor { state };
    FncDiagramSizeWidget sizeWidget { state };
    FncLibraryWidget libraryWidget { library };
};
} // namespace fnc
