#pragma once

#include "products/lmv/curves/automation/SwitchNodeType.h"
#include "products/lmv/model/Node.h"
#include "ui/NumberEditor.h"
#include "ui/TimeOutFunction.h"

#include <functional>

namespace lmv::au::nodePanel
{
/** The floating "Edit node" window: the value and the jump/ramp type of one controller node,
    written into the node as the user types. A press outside reports itself, the release after it
    commits, and so does Return. The watch on the desktop's mouse starts 500 ms after opening, so
    the press that opened the panel is not taken for a click outside it. */
class NodePanel final : public juce::Component
{
public:
    static constexpr int watchDelayMs = 500;

    NodePanel (Node node, int maxValue, bool highResolution);
    ~NodePanel() override;

    std::function<void()> onMouseDownOutside = [] {};
    std::function<void()> onCommit = [] {};
    const int panelWidth = 100;
    const int panelHeight = 100;

    void focusEditor() { editor.grabKeyboardFocus(); }
    /** Stops watching the mouse and hides; the handlers ignore anything that still arrives. Used
        when the owner lets the panel go and deletes it later. */
    void retire();
    bool isWatchingMouse() const { return watching; }

    gui::NumberEditor& getEditor() { return editor; }
    SwitchNodeType& getTypeSwitch() { return typeSwitch; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct DesktopWatch final : juce::MouseListener
    {
        explicit DesktopWatch (NodePanel& p) : panel (p) {}
        void mouseDown (const juce::MouseEvent& e) override { panel.pressedAnywhere (e); }
        void mouseUp (const juce::MouseEvent& e) override { panel.releasedAnywhere (e); }
        NodePanel& panel;
    };

    void startWatching();
    void stopWatching();
    bool isOutside (const juce::MouseEvent& e) const;
    void pressedAnywhere (const juce::MouseEvent& e);
    void releasedAnywhere (const juce::MouseEvent& e);
    void textChanged();
    void returnPressed();
    /** In semitones, a typed number becomes the text of its stored value ("3" shows "+2.00"). */
    void normaliseText();
    bool isCompleteNumber (const juce::String& text) const;
    int typedPitchBendValue() const;
    void writeValue (int value);

    gui::NumberEditor editor;
    Node node;
    int maxValue;
    bool highRes;
    SwitchNodeType typeSwitch;
    utils::TimeOutFunction startTimer;
    DesktopWatch watch { *this };
    bool watching = false;
    bool retired = false;

    JUCE_DECLARE_NON_COPYABLE (NodePanel)
};
} // namespace lmv::au::nodePanel
