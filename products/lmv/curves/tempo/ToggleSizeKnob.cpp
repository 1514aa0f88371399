/*
 * Draws a three-position lever on a spring and ties it to the tempo state. A press or drag picks a
 * third of the lever's height and writes it to the state; the listener then reads it back and
 * switches the drawing, so changes from elsewhere take the same path. The lever sees the knob's
 * position through a pointer, so position must be stored before showPosition() runs.
 */
#include "products/lmv/curves/tempo/ToggleSizeKnob.h"

#include "products/lmv/curves/tempo/TempoIcons.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
ToggleSizeKnob::Lever::Lever (const int* knobPosition) : position (knobPosition)
{
    for (int i = 0; i < 3; ++i)
    {
        // Positions count from 1 and slots from 0, so slot 0 holds the drawing of position 1.
        drawings[(size_t) i] = tempoicons::lever (i + 1);
        addChildComponent (*drawings[(size_t) i]);
        // Presses pass through the drawings to the lever, which handles them.
        drawings[(size_t) i]->setInterceptsMouseClicks (false, false);
    }
}

void ToggleSizeKnob::Lever::showPosition()
{
    for (int i = 0; i < 3; ++i)
        drawings[(size_t) i]->setVisible (*position == i + 1);
}

void ToggleSizeKnob::Lever::resized()
{
    for (auto& d : drawings)
        d->setTransformToFit (getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

int ToggleSizeKnob::Lever::positionAt (int y) const
{
    const int h = getHeight();
    // With the knob's leverHeight of 75, y up to 24 gives 1, 25 to 49 gives 2, and the rest gives
    // 3. A drag above or below the lever still lands on 1 or 3.
    return y < h / 3 ? 1 : y < 2 * h / 3 ? 2 : 3;
}

void ToggleSizeKnob::Lever::mouseDown (const juce::MouseEvent& e)
{
    // chosen must be set before the callback, which reads it from the lever.
    chosen = positionAt (e.getPosition().y);
    if (onPositionChosen)
        onPositionChosen();
}

void ToggleSizeKnob::Lever::mouseDrag (const juce::MouseEvent& e) { mouseDown (e); }

ToggleSizeKnob::ToggleSizeKnob (LmvTempoState& state) : tempoState (state), stateTree (state.getTree())
{
    lever.onPositionChosen = [this] { tempoState.setTogglePosition (lever.chosen); };
    addAndMakeVisible (lever);
    // Adding a listener does not report the value already stored, so the first read is made here.
    readPosition();
    stateTree.addListener (this);
}

ToggleSizeKnob::~ToggleSizeKnob() { stateTree.removeListener (this); }

void ToggleSizeKnob::readPosition()
{
    position = tempoState.getTogglePosition();
    lever.showPosition();
    repaint();
}

void ToggleSizeKnob::resized() { lever.setBounds ((getWidth() - leverWidth) / 2, 0, leverWidth, leverHeight); }

void ToggleSizeKnob::paint (juce::Graphics& g)
{
    // Two crossing zigzags make the spring under the lever.
    const float x0 = (float) (getWidth() - springWidth) / 2.0f;
    // Twelve steps of d fill the gap between springTop and the base. At a height of 105 the gap is
    // 60, a sixth of it 10 and d 5, so the zigzag ends at 100, right on the base. The integer
    // division can leave up to 5 pixels free.
    const float d = (float) ((getHeight() - baseHeight - springTop) / 6) * 0.5f;
    g.setColour (springColour);
    for (const bool fromLeft : { true, false })
    {
        juce::Path zigzag;
        float y = (float) springTop;
        bool left = fromLeft;
        zigzag.startNewSubPath (left ? x0 : x0 + (float) springWidth, y);
        for (int corner = 0; corner < 12; ++corner)
        {
            left = ! left;
            y += d;
            zigzag.lineTo (left ? x0 : x0 + (float) springWidth, y);
        }
        g.strokePath (zigzag, juce::PathStrokeType (1.0f));
    }
    const juce::Rectangle<float> base ((float) (getWidth() - baseWidth) / 2.0f, (float) (getHeight() - baseHeight), (float) baseWidth,
                                       (float) baseHeight);
    g.setColour (juce::Colour (0xffcccccc));
    g.fillRoundedRectangle (base, 2.0f);
    g.setColour (juce::Colour (0xff666666));
    g.drawRoundedRectangle (base, 2.0f, 1.0f);
}

void ToggleSizeKnob::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // The listener also hears of changes in child nodes, so the node is compared as well as the
    // property.
    if (node == tempoState.getTree() && property == sid::togglePosition)
        readPosition();
}
} // namespace lmv
