/*
 * Maps a BPM range to two draggable weights on a vertical scale and back. A drag converts the
 * mouse height to BPM, snaps and limits it, and writes it to the tempo state. The drag methods
 * never assign the cached low and high; readRange does so when the tree reports the change, so the
 * state stays the single source. The weights show those cached values through pointers.
 */
#include "products/lmv/curves/tempo/Pendulum.h"

#include "products/lmv/state/ScoreIds.h"

#include <cmath>

namespace lmv
{
Pendulum::Pendulum (LmvTempoState& state) : tempoState (state), stateTree (state.getTree())
{
    readRange();
    stateTree.addListener (this);
    addAndMakeVisible (lowWeight);
    addAndMakeVisible (highWeight);
    highWeight.onPress = [this] (const juce::MouseEvent&) { pressHigh(); };
    // The event's position is relative to the weight, which itself moves during the drag, so it is
    // converted to this component first.
    highWeight.onDrag = [this] (const juce::MouseEvent& e) { dragHighTo (e.getEventRelativeTo (this).position.y); };
    lowWeight.onDrag = [this] (const juce::MouseEvent& e) { dragLowTo (e.getEventRelativeTo (this).position.y); };
}

Pendulum::~Pendulum() { stateTree.removeListener (this); }

void Pendulum::readRange()
{
    const auto range = tempoState.getBpmViewRange();
    low = range.low;
    high = range.high;
}

int Pendulum::usableHeight() const { return std::max (getHeight() - topMargin - bottomMargin, 0); }

float Pendulum::yOf (float bpm) const
{
    // The scale runs downwards from 200 at the top margin. At a height of 125 the usable height is
    // 100, so 200 BPM lies at 15, 100 at 65 and 0 at 115.
    return (float) topMargin + ((float) scaleMaximum - bpm) * (float) usableHeight() / (float) scaleMaximum;
}

float Pendulum::bpmAt (float y) const
{
    // A component no taller than its margins has no usable height, and the check avoids dividing
    // by zero.
    const int h = usableHeight();
    return h > 0 ? (float) scaleMaximum - (y - (float) topMargin) / (float) h * (float) scaleMaximum : 0.0f;
}

// At a height of 125, y 53 gives 124 BPM, or 6.2 steps, which snaps to 120.
int Pendulum::snapToStep (float y) const { return (int) std::round (bpmAt (y) / (float) step) * step; }

void Pendulum::resized()
{
    float highY = yOf ((float) high);
    // Above the scale the high weight is pinned at the top.
    if (highY < (float) topMargin)
        highY = 12.0f;
    const float half = (float) weightHeight / 2.0f;
    highWeight.setBounds (0, (int) std::round (highY - half), getWidth(), weightHeight);
    // The low weight is drawn no higher than 180, even if the range lies above the scale, so it
    // stays below the pinned high weight.
    lowWeight.setBounds (0, (int) std::round (yOf ((float) std::min (low, scaleMaximum - step)) - half), getWidth(), weightHeight);
}

// Decided once for each press: grabbed at 180 the weight stops at 200, but grabbed again at 200 it
// may go further, and it may then cross 200 both ways within that drag.
void Pendulum::pressHigh() { highUnbounded = high >= scaleMaximum; }

void Pendulum::dragHighTo (float y)
{
    int v = std::max (snapToStep (y), low + step);
    if (! highUnbounded)
        v = std::min (v, scaleMaximum);
    tempoState.setBpmViewRangeHigh (v);
    resized();
}

void Pendulum::dragLowTo (float y)
{
    // The limit of one step below the high end comes first and the floor of 0 last, so the low end
    // never goes negative.
    const int v = std::max (std::min (snapToStep (y), high - step), 0);
    tempoState.setBpmViewRangeLow (v);
    resized();
}

void Pendulum::paint (juce::Graphics& g)
{
    const int x = (getWidth() - rodWidth) / 2;
    const float h = (float) getHeight();
    g.setColour (outlineColour.withAlpha (0.3f));
    g.fillRoundedRectangle ((float) x + 1.0f, 1.0f, (float) rodWidth, h, 5.0f);
    g.setColour (rodColour);
    g.fillRoundedRectangle ((float) x, 0.0f, (float) rodWidth, h, 5.0f);
    g.setColour (outlineColour);
    g.drawRoundedRectangle ((float) x, 0.0f, (float) rodWidth, h, 5.0f, 1.0f);

    const int spacing = usableHeight() / 10;
    const int ticks = (int) std::ceil ((double) scaleMaximum / step) + 1;
    g.setColour (outlineColour.withAlpha (0.6f));
    for (int i = 0; i < ticks; ++i)
        g.fillRect (x, topMargin + i * spacing, rodWidth, 1);
}

void Pendulum::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node != tempoState.getTree() || property != sid::bpmViewRange)
        return;
    readRange();
    resized();
    // Above 200 the high weight keeps its pinned place while its number changes, so moving the
    // weights alone would not redraw it.
    repaint();
}
} // namespace lmv
