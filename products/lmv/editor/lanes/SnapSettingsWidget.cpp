/*
 * Keeps two combos in step with one settings node, which holds the actual choice. A pick writes to
 * the node, the node's change callback runs refresh, and refresh sets both combos from the stored
 * value, so changes made elsewhere take the same path.
 */
#include "products/lmv/editor/lanes/SnapSettingsWidget.h"

#include "products/lmv/state/QuantizeValue.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
constexpr juce::uint32 comboColour = 0xff666666;
constexpr int gap = 4;
} // namespace

SnapSettingsWidget::SnapSettingsWidget (SnapSettings settings) : snap (std::move (settings)), tree (snap.getTree())
{
    for (ui::Combo* combo : { (ui::Combo*) &resolution, (ui::Combo*) &tuplet })
    {
        combo->setBackgroundColour (juce::Colour (comboColour));
        combo->setReferenceBackgroundColour (juce::Colour (comboColour));
        addAndMakeVisible (combo);
    }
    resolution.onChange = [this] (juce::String id) { chooseNoteValue (id); };
    tuplet.onChange = [this] (juce::String id) { chooseTuplet (id); };
    // ValueTree listeners belong to the object they were added to, so adding and removing both go
    // through this member. Adding reports no existing state, hence the first refresh.
    tree.addListener (this);
    refresh();
}

SnapSettingsWidget::~SnapSettingsWidget() { tree.removeListener (this); }

void SnapSettingsWidget::resized()
{
    // The halves are rounded down: a width of 101 gives two combos of 48 and leaves one pixel free
    // on the right.
    const int w = (getWidth() - gap) / 2;
    resolution.setBounds (0, 0, w, getHeight());
    tuplet.setBounds (w + gap, 0, w, getHeight());
}

void SnapSettingsWidget::chooseNoteValue (const juce::String& id)
{
    if (id == "0" || id.isEmpty() || id == "off")
    {
        // The stored grid stays, so it comes back when snapping is turned on again.
        snap.setEnabled (false);
        return;
    }
    snap.setEnabled (true);
    // Only the note value is replaced in the stored setting, so the tuplet survives.
    auto value = QuantizeValue::fromString (tree[sid::quantizeValue].toString());
    value.noteValue = ComboResolution::divisorForId (id);
    tree.setProperty (sid::quantizeValue, value.toString(), nullptr);
}

void SnapSettingsWidget::chooseTuplet (const juce::String& id)
{
    // Leaves the enabled flag alone, so a tuplet picked while snapping is off is stored without
    // turning it on.
    auto value = QuantizeValue::fromString (tree[sid::quantizeValue].toString());
    value.tuplet = TupletRatio::fromString (id);
    tree.setProperty (sid::quantizeValue, value.toString(), nullptr);
}

void SnapSettingsWidget::refresh()
{
    const auto value = QuantizeValue::fromString (tree[sid::quantizeValue].toString());
    // A missing flag counts as on, matching stepTicks.
    const bool off = tree.hasProperty (sid::enabled) && ! (bool) tree[sid::enabled];
    resolution.setSelectedId (off ? juce::String ("off") : ComboResolution::idForDivisor (value.noteValue));
    tuplet.setSelectedId (value.tuplet.toString());
}

void SnapSettingsWidget::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // Listeners also hear about changes in child trees, so the node itself is compared.
    if (changed == tree && (property == sid::enabled || property == sid::quantizeValue))
        refresh();
}
} // namespace lmv
