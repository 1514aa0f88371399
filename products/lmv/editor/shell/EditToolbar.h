#pragma once

#include "products/lmv/editor/lanes/SnapToolbar.h"
#include "products/lmv/editor/shell/EditToolbarButton.h"

#include <array>

namespace lmv
{
/** Writes the edit tool's name into "activeTool". */
void setActiveToolProperty (juce::ValueTree& keyEditorState, int editTool);

/** The edit-tool buttons (Pointer, Phantom; Scissors built but hidden) and the snap toolbar.
    Follows "activeTool" of KEY_EDITOR_STATE whoever changes it. */
class EditToolbar : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int preferredWidth = 204;

    /** The state node is held by reference: the key editor's own handle. */
    explicit EditToolbar (juce::ValueTree& keyEditorState);
    ~EditToolbar() override;

    void selectToolButton (int editTool);

    void resized() override;
    void paint (juce::Graphics& g) override;

    EditToolbarButton& getButton (int editTool) { return buttons[(std::size_t) editTool]; }
    SnapToolbar& getSnapToolbar() { return snapToolbar; }

private:
    void setupToolButtons();
    int activeTool() const;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    juce::ValueTree& state;
    std::array<EditToolbarButton, 3> buttons;
    SnapToolbar snapToolbar;
};
} // namespace lmv
