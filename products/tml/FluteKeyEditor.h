#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tml
{
/** The flute's key: a label showing "transposeFluteKey" that turns into a text field when
    clicked. Return, focus loss or a click elsewhere stores the typed key as a pitch with an
    octave ("g" gives G4); Escape leaves the stored key as it was. */
class FluteKeyEditor final : public juce::Component
{
public:
    explicit FluteKeyEditor (juce::ValueTree stateTree);
    ~FluteKeyEditor() override;

    void showEditor();
    void commitEdit();
    void cancelEdit();

    bool isEditing() const noexcept { return editing; }
    juce::TextEditor& getField() noexcept { return field; }
    juce::Component& getLabel() noexcept { return label; }

    /** The key text a typed text stores: upper case, "F#4" when empty, octave 4 when none given. */
    static juce::String keyFromTyped (const juce::String& typed);

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    class FluteKeyLabel final : public juce::Component, private juce::ValueTree::Listener
    {
    public:
        FluteKeyLabel (FluteKeyEditor& owner, juce::ValueTree stateTree);
        ~FluteKeyLabel() override;
        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
        FluteKeyEditor& editor;
        juce::ValueTree state;
    };

    using FluteKeyTextEditor = juce::TextEditor;

    class OutsideMouseListener final : public juce::MouseListener
    {
    public:
        explicit OutsideMouseListener (FluteKeyEditor& owner) : editor (owner) {}
        void mouseDown (const juce::MouseEvent& e) override;

    private:
        FluteKeyEditor& editor;
    };

    void endEditing();

    juce::ValueTree state;
    bool editing = false;
    FluteKeyLabel label;
    FluteKeyTextEditor field;
    std::unique_ptr<OutsideMouseListener> outsideListener;
};
} // namespace tml
