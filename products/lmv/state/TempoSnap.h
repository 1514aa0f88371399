#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** The tempo lane's snap setting over a SNAPPING tree: "enabled" and "ticks" (256 to a quarter).
    Its text form is the tempo snap combo's id: "off" or a tick count such as "64". */
class TempoSnap
{
public:
    explicit TempoSnap (juce::ValueTree snapping);

    juce::ValueTree getTree() const { return tree; }
    bool isEnabled() const;
    int getTicks() const;

    void setFromComboId (const juce::String& comboId);
    /** "off" when ticks is 0, otherwise the ticks in decimal ("enabled" is not consulted). */
    juce::String getComboId() const;

private:
    juce::ValueTree tree;
};
} // namespace lmv
