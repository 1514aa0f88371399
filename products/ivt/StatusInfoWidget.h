#pragma once

#include "products/ivt/ScoreState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ivt
{
/** The head's status line: "EXPORTING" over the progress and the current part's name while the
    procedure runs; after it, what the run made and failed and why, under "EXPORT FINISHED" only
    when every part was made; nothing before. Ignores the mouse. Message thread only. */
class StatusInfoWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit StatusInfoWidget (ScoreState scoreState);
    ~StatusInfoWidget() override;

    void refresh();
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getDetail() const noexcept { return detail; }

    void paint (juce::Graphics& g) override;

private:
    void describeFinishedRun();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    ScoreState score;
    juce::ValueTree listenedTree;
    juce::String title, detail;
};
} // namespace ivt
