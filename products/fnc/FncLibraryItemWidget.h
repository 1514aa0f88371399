#pragma once

#include "ui/DarkTextEditor.h"

namespace fnc
{
/** One stored chord in the library list: a click loads it, a double click renames it in place,
    the small cross asks to remove it. */
class FncLibraryItemWidget final : public juce::Component
{
public:
    explicit FncLibraryItemWidget (juce::ValueTree itemTree);

    std::function<void()> onClick, onRemove;

    /** The cross at the right end of an entry. */
    class BtnRemove final : public juce::Component
    {
    public:
        std::function<void()> onClick;
        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;

    private:
        bool hovered = false;
    };

    juce::ValueTree getItem() const { return item; }
    DarkTextEditor& getRenameField() noexcept { return renameField; }
    BtnRemove& getRemoveButton() noexcept { return removeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void storeRename();

    juce::ValueTree item;
    bool hovered = false;
    DarkTextEditor renameField;
    BtnRemove removeButton;
};
} // namespace fnc
