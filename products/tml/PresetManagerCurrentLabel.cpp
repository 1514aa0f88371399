/*
 * Paints the name of the chosen user preset file, worked out from the stored path at each paint,
 * so a change of path needs only a repaint and no cached name can go stale.
 */
#include "products/tml/PresetManagerCurrentLabel.h"

#include "products/tml/TmlIds.h"
#include "products/tml/TmlPreferences.h"
#include "ui/Fonts.h"

namespace tml
{
PresetManagerCurrentLabel::PresetManagerCurrentLabel (juce::ValueTree preferencesTree) : preferences (std::move (preferencesTree))
{
    preferences.addListener (this);
}

PresetManagerCurrentLabel::~PresetManagerCurrentLabel()
{
    preferences.removeListener (this);
}

// Affects the colours only; the name is shown in both states.
void PresetManagerCurrentLabel::setActive (bool shouldBeActive)
{
    JUCE_ASSERT_MESSAGE_THREAD
    active = shouldBeActive;
    repaint();
}

juce::String PresetManagerCurrentLabel::getShownName() const
{
    const auto path = TmlPreferences (preferences).getUserPresetFile();
    if (path.isEmpty())
        return {};
    // A path stored on another system may use either separator.
    const auto name = path.replaceCharacter ('\\', '/').fromLastOccurrenceOf ("/", false, false);
    // Only the last extension goes: "C:\Flutes\my.set.txt" is cut to "my.set.txt" and shown as
    // "my.set".
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

void PresetManagerCurrentLabel::paint (juce::Graphics& g)
{
    const auto fill = active ? juce::Colours::white : juce::Colours::white.darker (0.6f);
    const auto outline = active ? juce::Colour (0xff111111) : juce::Colour (0xff111111).brighter (0.2f);
    g.setColour (fill);
    g.fillRect (getLocalBounds());
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);
    gfx::setFont (g, 26);
    // The inset keeps the text off the outline, and a name too long for the width is shortened
    // with an ellipsis.
    g.drawText (getShownName(), getLocalBounds().reduced (3), juce::Justification::centredRight, true);
}

void PresetManagerCurrentLabel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // No other preference affects what is painted.
    if (property == ids::userPresetFile)
        repaint();
}
} // namespace tml
