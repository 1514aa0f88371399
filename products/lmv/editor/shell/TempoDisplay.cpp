/*
 * Shows the tempo at the play line and reads it again when either of two trees changes. The base
 * class listens to the transport tree and the constructor adds the same listener to the tempo
 * curve, so the callbacks serve both and filter by property or child type alone. The score is held
 * by reference and must outlive the display.
 */
#include "products/lmv/editor/shell/TempoDisplay.h"

#include "products/lmv/editor/shell/ShellIcons.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/Transport.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
TempoDisplay::TempoDisplay (Transport& transportToShow, Score& scoreToShow)
    : TransportWidget (transportToShow), score (scoreToShow), tempoCurve (scoreToShow.getTempoCurve().getTree()),
      note (icons::createNote())
{
    // Listeners belong to the ValueTree handle they were added to, so the handle is kept as a
    // member; on a temporary one the registration would be lost.
    tempoCurve.addListener (this);
    if (note != nullptr)
    {
        addAndMakeVisible (*note);
        note->setTransformToFit ({ 6.0f, 7.0f, 20.0f, 20.0f }, juce::RectanglePlacement::centred);
    }
    update();
}

// The base destructor only leaves the transport tree, so the curve needs its own removal.
TempoDisplay::~TempoDisplay() { tempoCurve.removeListener (this); }

juce::String TempoDisplay::getText() const { return juce::String::formatted ("%.1f", (double) tempo); }

void TempoDisplay::update()
{
    tempo = score.getTempoAt (transport.getPlayLinePoser());
    repaint();
}

void TempoDisplay::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // A listener also hears changes in child nodes, so an edit to a single curve point arrives
    // here.
    if (property == sid::timeMillis || property == sid::val)
        update();
}

void TempoDisplay::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    // A point added with its values already set sends no property change, so it has to be caught
    // here.
    if (child.hasType (sid::CURVEPOINT))
        update();
}

void TempoDisplay::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (sid::CURVEPOINT))
        update();
}

void TempoDisplay::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (backgroundColour));
    g.fillRoundedRectangle (bounds, 5.0f);
    g.setColour (juce::Colour (upperHalfColour));
    // Only the top corners are rounded, so the lighter half ends in a straight edge across the
    // middle.
    gfx::fillRoundedRect (g, bounds.withHeight ((float) juce::jmax (0, getHeight() / 2)), 5.0f, true, true, false, false);
    g.setColour (juce::Colour (0xfff9b233));
    gfx::setFont (g, 0);
    g.drawText (getText(), juce::Rectangle<float> (20.0f, 0.0f, 30.0f, bounds.getHeight()), juce::Justification::centred, true);
}
} // namespace lmv
