#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace lmv
{
/** The key editor's snap grid over a SNAP_SETTINGS node ("enabled", "quantizeValue"). Copies share
    the node. Snapping is off while Ctrl is held. */
class SnapSettings
{
public:
    explicit SnapSettings (juce::ValueTree snapSettingsTree) : tree (std::move (snapSettingsTree)) {}

    /** 0 when "enabled" is present and false; otherwise the step of "quantizeValue". */
    int stepTicks() const;
    /** Down to a multiple of the step (toward zero for negative ticks); unchanged without a step or
        while Ctrl is held. */
    int snapDown (int tick) const;
    /** As snapDown, but a snapped length is never below one step. */
    int snapLength (int ticks) const;
    void setEnabled (bool enabled);

    juce::ValueTree getTree() const { return tree; }

    /** Whether Ctrl is held right now; the live keyboard state unless replaced (tests). An empty
        function restores the live state. */
    static void setCtrlHeldSource (std::function<bool()> source);

private:
    static bool isCtrlHeld();

    juce::ValueTree tree;
};
} // namespace lmv
