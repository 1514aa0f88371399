/*
 * Puts the label, buttons and properties panel into the owner's component and runs the panel's
 * opening and closing. A click on the label opens the panel and starts a watch for clicks outside
 * it; such a click, or the panel's own close, ends in hidePanel(). The owner calls layout() with
 * the width left for the controls.
 */
#include "products/lmv/editor/tracks/TrackHeaderControls.h"

namespace lmv
{
TrackHeaderControls::TrackHeaderControls (juce::Component& owner, juce::ValueTree track, Score score, ILumivar& lumivar)
    : label (track), solo (track, std::move (score), lumivar), mute (track, lumivar), panel (track, lumivar)
{
    owner.addAndMakeVisible (label);
    owner.addAndMakeVisible (solo);
    owner.addAndMakeVisible (mute);
    owner.addChildComponent (panel);
    label.onClick = [this] { openPanel(); };
    panel.onClose = [this] { hidePanel(); };
    watcher.onClickOutside = [this]
    {
        // hidePanel() commits nothing itself, so edits are committed before it is called.
        panel.commit();
        hidePanel();
    };
}

void TrackHeaderControls::openPanel()
{
    panel.setVisible (true);
    panel.toFront (true);
    // Watching starts after the press that opened the panel, so that press never counts as outside.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TrackPropsPanel> (&panel), this]
                                     {
                                         // The panel is a member, so while it exists this object
                                         // does too, which also covers the captured this. It may
                                         // have been closed again before the callback ran; then
                                         // nothing is watched.
                                         if (safe != nullptr && safe->isVisible())
                                             watcher.watch (safe);
                                     });
}

void TrackHeaderControls::hidePanel()
{
    watcher.watch (nullptr);
    panel.setVisible (false);
}

void TrackHeaderControls::layout (int width)
{
    label.setBounds (10, 4, width - 10, 20);
    // Solo spans 8 to 29, so mute at 29 sits flush against it.
    solo.setBounds (8, 30, header::HeaderButton::size, header::HeaderButton::size);
    mute.setBounds (29, 30, header::HeaderButton::size, header::HeaderButton::size);
    panel.setBounds (5, 0, width - 10, TrackPropsPanel::panelHeight);
}

void TrackHeaderControls::setVisible (bool labelAndButtons)
{
    for (juce::Component* c : { (juce::Component*) &label, (juce::Component*) &solo, (juce::Component*) &mute })
        c->setVisible (labelAndButtons);
    // The panel goes with the controls, but showing them again does not reopen it.
    if (! labelAndButtons)
        hidePanel();
}
} // namespace lmv
