#pragma once

#include "products/lmv/editor/tracks/BtnMute.h"
#include "products/lmv/editor/tracks/BtnSolo.h"
#include "products/lmv/editor/tracks/TrackNameLabel.h"
#include "products/lmv/editor/tracks/TrackPropsPanel.h"
#include "ui/ClickOutsideWatcher.h"

namespace lmv
{
/** The name label, solo and mute buttons and properties panel that both header kinds show,
    wired together: the label opens the panel; Return, the panel's close or a press outside it
    closes it, the last two after committing. */
class TrackHeaderControls
{
public:
    /** Adds the controls to the owner: label and buttons visible, the panel hidden. */
    TrackHeaderControls (juce::Component& owner, juce::ValueTree track, Score score, ILumivar& lumivar);

    void openPanel();
    void hidePanel();
    /** Places the controls in a header whose area left of the keyboard strip is that wide. */
    void layout (int width);
    void setVisible (bool labelAndButtons);

    TrackNameLabel label;
    header::BtnSolo solo;
    header::BtnMute mute;
    TrackPropsPanel panel;

private:
    ClickOutsideWatcher watcher;
};
} // namespace lmv
