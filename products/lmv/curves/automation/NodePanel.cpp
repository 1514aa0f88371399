/*
 * Edits one node in place: each usable change of the text or the type switch goes straight into
 * the node's tree. In high resolution the text is in semitones and is converted to the stored
 * pitch bend value; otherwise it is a whole number from 0 to the maximum. A delayed, desktop-wide
 * mouse listener detects presses and releases outside the panel, and a retired flag silences the
 * mouse and Return handlers.
 */
#include "products/lmv/curves/automation/NodePanel.h"

#include "products/lmv/model/ControllerLaneValues.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"
#include "ui/Parsers.h"

namespace lmv::au::nodePanel
{
namespace
{
// Going through the stored value and back shows the number that can really be kept, not the one
// asked for.
juce::String semitoneText (float semitones)
{
    return formatControllerValue (pitchBendToValue (juce::jlimit (-2.0f, 2.0f, semitones)), true);
}
} // namespace

NodePanel::NodePanel (Node nodeToEdit, int maximum, bool highResolution)
    : node (std::move (nodeToEdit)), maxValue (maximum), highRes (highResolution)
{
    addAndMakeVisible (editor);
    addAndMakeVisible (typeSwitch);
    if (highRes)
        editor.setFloatMode (-2.0f, 2.0f, 0.01f, semitoneText);
    else
        editor.setIntegerMode (0, maxValue);
    editor.onTextChange = [this] { textChanged(); };
    editor.onReturnKey = [this] { returnPressed(); };
    editor.onFocusLost = [this] {
        if (highRes)
            normaliseText();
    };
    // Set before the switch gets its first type below, so that call also reaches the node and
    // writes its own type back.
    typeSwitch.onChange = [this] (int type) { node.setType (type); };

    const int value = node.getTree().getProperty (sid::val, 0);
    editor.setText (highRes ? formatControllerValue (value, true) : juce::String (value), false);
    editor.selectAll();
    typeSwitch.setType (node.getType());
    setWantsKeyboardFocus (true);

    startTimer.callback = [this] { startWatching(); };
    startTimer.startTimer (watchDelayMs);
}

// The desktop holds a plain pointer to the watch, so it must be unregistered before the panel's
// members go.
NodePanel::~NodePanel()
{
    stopWatching();
    startTimer.stopTimer();
}

// The watching flag pairs each registration with one removal, and a retired panel never starts
// again.
void NodePanel::startWatching()
{
    if (watching || retired)
        return;
    juce::Desktop::getInstance().addGlobalMouseListener (&watch);
    watching = true;
}

void NodePanel::stopWatching()
{
    if (! watching)
        return;
    juce::Desktop::getInstance().removeGlobalMouseListener (&watch);
    watching = false;
}

void NodePanel::retire()
{
    retired = true;
    stopWatching();
    startTimer.stopTimer();
    setVisible (false);
}

// Compared in screen coordinates, because a desktop-wide event may belong to any component in the
// application.
bool NodePanel::isOutside (const juce::MouseEvent& e) const
{
    return ! getScreenBounds().contains (e.getScreenPosition());
}

void NodePanel::pressedAnywhere (const juce::MouseEvent& e)
{
    if (retired || ! isOutside (e))
        return;
    // The typed number is settled in the node before the owner hears of the press and possibly
    // lets the panel go.
    if (highRes)
        normaliseText();
    onMouseDownOutside();
}

void NodePanel::releasedAnywhere (const juce::MouseEvent& e)
{
    if (! retired && isOutside (e))
        onCommit();
}

void NodePanel::returnPressed()
{
    if (retired)
        return;
    if (highRes)
        normaliseText();
    onCommit();
}

// Rules out only the beginnings of a number: nothing, a lone sign, or a trailing point such as
// "-1.".
bool NodePanel::isCompleteNumber (const juce::String& text) const
{
    return text.isNotEmpty() && text != "+" && text != "-" && ! text.endsWith (".");
}

int NodePanel::typedPitchBendValue() const
{
    return pitchBendToValue (juce::jlimit (-2.0f, 2.0f, gfx::parseFloat (editor.getText())));
}

void NodePanel::writeValue (int value)
{
    auto tree = node.getTree();
    // The null undo manager keeps these edits out of any undo history; the local tree shares its
    // data with the node.
    tree.setProperty (sid::val, value, nullptr);
}

void NodePanel::normaliseText()
{
    if (! isCompleteNumber (editor.getText()))
        return;
    const int value = typedPitchBendValue();
    editor.setText (formatControllerValue (value, true), false);
    writeValue (value);
}

void NodePanel::textChanged()
{
    const auto text = editor.getText();
    // The semitone text is left as typed while the value behind it is clamped: "3" stores the
    // value of 2 semitones, and the text follows only in normaliseText.
    if (highRes)
    {
        // Partial input ("-", "1.") waits for the digits that complete it.
        if (isCompleteNumber (text))
            writeValue (typedPitchBendValue());
        return;
    }
    // An emptied field keeps the last value written, so the user can clear it and type anew.
    if (text.isEmpty())
        return;
    // Whole numbers are corrected while typing: with a maximum of 127, "200" becomes "127" in both
    // the text and the node.
    const int value = juce::jlimit (0, maxValue, gfx::parseInt (text));
    editor.setText (juce::String (value), true);
    writeValue (value);
}

void NodePanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, bounds, 2.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff000000));
    gfx::drawRoundedRect (g, bounds, 2.0f, 1.0f, true, true, true, true);
    g.setColour (juce::Colour (0xffffffff));
    gfx::setFont (g, 7);
    g.drawText ("Edit node", juce::Rectangle<float> (bounds.getX() + 4.0f, bounds.getY() + 4.0f, std::max (bounds.getWidth() - 8.0f, 0.0f), 20.0f),
                juce::Justification::centredLeft, true);
}

void NodePanel::resized()
{
    // The signed two-decimal semitone text needs the wider field.
    editor.setBounds (10, 30, highRes ? 48 : 30, 25);
    typeSwitch.setBounds (10, 65, 85, 30);
}
} // namespace lmv::au::nodePanel
