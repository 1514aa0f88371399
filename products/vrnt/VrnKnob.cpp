/*
 * Turns a drag into a destination and shows the current one with a rotating pointer. A drag offset
 * becomes one of fifteen positions, choosePosition writes the matching key or interval into the
 * tree, and the tree's notification runs refresh, which finds the position again and turns the
 * pointer. The pointer thus follows the state, whoever changed it. With "autoPlay" set, moving on
 * to another position also asks the product to transpose.
 */
#include "products/vrnt/VrnKnob.h"

namespace vrnt
{
namespace
{
// Clockwise from the top in rising fifths up to C#, then from Cb by fifths back towards C.
const char* const varnetKnobTonics[VrnKnob::numPositions] { "C", "G", "D", "A", "E", "B", "F#", "C#",
                                                            "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F" };
// Runs parallel to the tonics. Positions i and 15 - i are the same interval up and down: position
// 3 is 3 and position 12 is -3.
const int varnetKnobNumbers[VrnKnob::numPositions] { 0, 1, 2, 3, 4, 5, 6, 7, -7, -6, -5, -4, -3, -2, -1 };
} // namespace

VrnKnob::VrnKnob (IVarnet& productToCall, juce::ValueTree stateTree)
    : product (productToCall), state (std::move (stateTree))
{
    // Labels are made once, so painting builds no text.
    for (int i = 0; i < numPositions; ++i)
    {
        majorLabels.add (tonicAt (i));
        minorLabels.add (juce::String (tonicAt (i)) + "m");
        intervalLabels.add (i == 0 ? juce::String (".") : juce::String (intervalNumberAt (i)));
    }
    // The plate is added after the pointer and so lies above it, keeping the labels readable when
    // the needle passes beneath.
    addAndMakeVisible (pointer);
    addAndMakeVisible (plate);
    refresh();
    repaint();
    state.tree.addListener (this);
}

VrnKnob::~VrnKnob()
{
    state.tree.removeListener (this);
}

const char* VrnKnob::tonicAt (int index)
{
    return varnetKnobTonics[juce::jlimit (0, numPositions - 1, index)];
}

int VrnKnob::intervalNumberAt (int index)
{
    return varnetKnobNumbers[juce::jlimit (0, numPositions - 1, index)];
}

std::optional<int> VrnKnob::positionForOffset (int dx, int dy)
{
    // So near the centre a tiny move would swing the angle widely; a distance of exactly 10 still
    // counts as none.
    if (std::sqrt ((double) dx * dx + (double) dy * dy) <= 10.0)
        return std::nullopt;
    // Screen y grows downward, so atan2 runs clockwise from the right; the quarter turn moves zero
    // to the top. Only the upper left quadrant then comes out negative and needs a full turn
    // added.
    auto angle = std::atan2 ((double) dy, (double) dx) + juce::MathConstants<double>::halfPi;
    if (angle < 0.0)
        angle += juce::MathConstants<double>::twoPi;
    // Each position spans 24 degrees, centred on its label. An offset of (50, 0) is 90 degrees,
    // 3.75 steps, and rounds to position 4, "E".
    const auto index = (int) std::round (angle / (juce::MathConstants<double>::twoPi / numPositions));
    // Just left of the top, 355 degrees rounds to 15, which is position 0 again.
    return index % numPositions;
}

const juce::String& VrnKnob::getPositionLabel (int index) const
{
    // Uses the mode and key type cached by refresh, so painting does not read the tree for each
    // label.
    const auto& labels = cachedMode == intervalMode ? intervalLabels : cachedKeyType == minorKeyType ? minorLabels : majorLabels;
    return labels.getReference (juce::jlimit (0, numPositions - 1, index));
}

bool VrnKnob::isSourcePosition (int index) const
{
    // Interval positions are no keys, and before a source key is stored there is nothing to mark.
    if (state.getTransposingMode() == intervalMode || ! state.tree.hasProperty (VrnState::sourceKey))
        return false;
    return state.getSourceKey().getTonicName() == tonicAt (index);
}

// Brings the cached values and the pointer in line with the tree. A number or tonic that is not in
// the tables leaves the pointer where it was.
void VrnKnob::refresh()
{
    cachedMode = state.getTransposingMode();
    cachedKeyType = state.getKnobKeyType();
    if (cachedMode == intervalMode)
    {
        const auto interval = state.getSelectedInterval();
        if (! interval)
            currentPosition = 0;
        else
            for (int i = 1; i < numPositions; ++i)
                if (intervalNumberAt (i) == interval->getNumber())
                {
                    currentPosition = i;
                    break;
                }
    }
    else
    {
        const auto tonic = state.getSelectedKey().getTonicName();
        for (int i = 0; i < numPositions; ++i)
            if (tonic == tonicAt (i))
            {
                currentPosition = i;
                break;
            }
    }
    placePointer();
}

// Only writes the tree; the pointer moves when the resulting notification reaches refresh.
void VrnKnob::choosePosition (int index)
{
    if (state.getTransposingMode() == intervalMode)
    {
        if (index == 0)
        {
            state.tree.removeProperty (VrnState::selectedInterval, nullptr);
        }
        else
        {
            Interval interval (intervalNumberAt (index));
            interval.setQuality (Interval::Per);
            // The last pressed quality carries over to the new number, perfect being the choice
            // until one has been pressed. After an augmented third, position 4 asks for an
            // augmented fourth; a diminished quality on a third is stored as minor by
            // setSelectedInterval.
            if (const auto last = state.getLastPressedInterval())
                interval.setQuality (last->getQuality());
            state.setSelectedInterval (interval);
        }
    }
    else
    {
        const auto key = Key::fromTonicName (tonicAt (index), state.getKnobKeyType() == minorKeyType ? Key::minorMode : Key::majorMode);
        state.tree.setProperty (VrnState::selectedKey, juce::String (key.toString()), nullptr);
    }
}

void VrnKnob::mouseDrag (const juce::MouseEvent& e)
{
    const auto at = e.getEventRelativeTo (this).getPosition();
    const auto index = positionForOffset (at.x - getWidth() / 2, at.y - getHeight() / 2);
    if (! index)
        return;
    // The choice is written before any transposition is requested, because the request's payload
    // is built from the state.
    choosePosition (*index);
    // The first position handled is only remembered. Going on from 3 to 4 transposes once, and
    // further drag events within 4 do not repeat it. The remembered position also lasts from one
    // drag to the next.
    if (lastHandledPosition && *lastHandledPosition != *index && (bool) state.tree.getProperty (VrnState::autoPlay, false))
        product.transposeMusic();
    lastHandledPosition = index;
}

void VrnKnob::paint (juce::Graphics& g)
{
    const auto centre = getLocalBounds().toFloat().getCentre();
    // The ring's colour tells the mode: blue for intervals, as on the "By Int." toggle, and grey
    // for keys.
    g.setColour (juce::Colour (cachedMode == intervalMode ? 0xff00aeef : 0xff666666));
    g.drawEllipse (juce::Rectangle<float> (46.0f, 46.0f).withCentre (centre), 4.0f);
    g.setColour (juce::Colours::black);
    g.drawEllipse (juce::Rectangle<float> (50.0f, 50.0f).withCentre (centre), 2.0f);
}

void VrnKnob::resized()
{
    plate.setBounds (getLocalBounds());
    placePointer();
}

void VrnKnob::placePointer()
{
    // Bounds rather than setCentrePosition, which would move by the inverse of the present turn.
    pointer.setBounds (pointer.getLocalBounds().withCentre ({ getWidth() / 2, getHeight() / 2 }));
    const auto centre = getLocalBounds().toFloat().getCentre();
    // The turn is about the knob's centre in the knob's own coordinates, applied on top of the
    // bounds set above. Position 4 turns the needle by 96 degrees.
    pointer.setTransform (juce::AffineTransform::rotation ((float) currentPosition * juce::MathConstants<float>::twoPi / numPositions,
                                                            centre.x, centre.y));
    repaint();
}

void VrnKnob::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The source key is absent because it does not move the pointer; the plate listens for it.
    if (property == VrnState::selectedKey || property == VrnState::selectedInterval || property == VrnState::knobKeyType
        || property == VrnState::transposingMode)
        refresh();
}
} // namespace vrnt
