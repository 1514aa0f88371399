#pragma once

#include "ui/DarkTextEditor.h"

#include <functional>

namespace lmv
{
class ILumivar;

/** Edits a track's name and, for a staff, its short name. Return in either field or a press
    outside commits: a staff's names go to the host, an audio track's stay in the kit. */
class TrackPropsPanel : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int panelHeight = 78;

    TrackPropsPanel (juce::ValueTree track, ILumivar& lumivar);
    ~TrackPropsPanel() override;

    std::function<void()> onClose;

    void refresh();
    void commit();

    DarkTextEditor& getNameEditor() { return nameEditor; }
    DarkTextEditor& getShortNameEditor() { return shortNameEditor; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void close();
    void repaintAncestors();

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override;

    DarkTextEditor nameEditor;
    DarkTextEditor shortNameEditor;
    ILumivar& lumivar;
    juce::ValueTree track;
};
} // namespace lmv
