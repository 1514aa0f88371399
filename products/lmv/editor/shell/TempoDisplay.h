#pragma once

#include "products/lmv/editor/shell/TransportWidget.h"

namespace lmv
{
class Score;

/** The tempo at the play line, as the score's tempo curve gives it, beside a note icon. */
class TempoDisplay final : public TransportWidget
{
public:
    static constexpr int preferredWidth = 60;

    TempoDisplay (Transport& transport, Score& score);
    ~TempoDisplay() override;

    /** The tempo as shown, one decimal. */
    juce::String getText() const;

    void paint (juce::Graphics& g) override;

private:
    void update();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int) override;

    Score& score;
    juce::ValueTree tempoCurve;
    float tempo = 0.0f;
    std::unique_ptr<juce::Drawable> note;
};
} // namespace lmv
