/*
 * Keeps a tuplet-free copy of the quantize settings, shows it in a child combo and passes changes
 * on through a callback.
 */
#include "products/dvk/SnapSettingsWidget.h"

namespace dvk
{
SnapSettingsWidget::SnapSettingsWidget (SnapSettings initial, std::function<void (SnapSettings)> changed)
    : onChanged (std::move (changed))
{
    const bool hadTuplet = store (initial);
    addAndMakeVisible (combo);
    combo.setSettings (settings);
    if (hadTuplet && onChanged)
        onChanged (settings);
}

bool SnapSettingsWidget::store (SnapSettings newSettings)
{
    // Equal numbers, such as 1:1 or 3:3, leave the grid straight, so resetting them to 1:1 is not
    // reported as a lost tuplet.
    const bool hadTuplet = newSettings.value.tupletN != newSettings.value.tupletM;
    newSettings.value.tupletN = 1;
    newSettings.value.tupletM = 1;
    settings = newSettings;
    return hadTuplet;
}

void SnapSettingsWidget::setSettings (const SnapSettings& newSettings)
{
    const bool hadTuplet = store (newSettings);
    combo.setSettings (settings);
    if (hadTuplet && onChanged)
        onChanged (settings);
}

void SnapSettingsWidget::comboChanged (SnapSettings chosen)
{
    // The result is not needed here: a choice made in the combo is reported either way.
    store (chosen);
    combo.setSettings (settings);
    if (onChanged)
        onChanged (settings);
}

void SnapSettingsWidget::resized()
{
    combo.setBounds (getLocalBounds());
}
} // namespace dvk
