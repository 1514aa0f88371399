#pragma once

#include "products/otr/OtrRemoveStemButton.h"
#include "products/otr/OtrScoreState.h"
#include "ui/CheckBox.h"
#include "ui/DarkTextEditor.h"
#include "ui/GadgetLed.h"

namespace otr
{
/** One row of the stem list: the stem's name (a press renames it), its tick box, its status
    light and its remove button. */
class OtrStemView final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit OtrStemView (OtrScoreState::Stem stem);
    ~OtrStemView() override;

    /** Asked for with the stem's id when the remove button is clicked. */
    std::function<void (int stemId)> onRemove;

    /** Shows the stem's status, tick and name. */
    void refresh();
    /** Ends a rename: the field's text, made a legal file name, becomes the stem's name. */
    void finishRename();
    void cancelRename();

    juce::Rectangle<int> getNameArea() const;
    bool isRenaming() const { return renameField.isVisible(); }
    DarkTextEditor& getRenameField() { return renameField; }
    ui::CheckBox& getTickBox() { return tickBox; }
    GadgetLed& getLed() { return led; }
    OtrRemoveStemButton& getRemoveButton() { return removeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    OtrScoreState::Stem stem;
    ui::CheckBox tickBox;
    GadgetLed led;
    OtrRemoveStemButton removeButton;
    DarkTextEditor renameField;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OtrStemView)
};
} // namespace otr
