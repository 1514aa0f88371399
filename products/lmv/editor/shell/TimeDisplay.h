#pragma once

#include "products/lmv/editor/shell/TransportWidget.h"

namespace lmv
{
/** "mm:ss:hh" for a time in milliseconds, each field at least two digits; "-" below 0. */
juce::String formatTransportTime (int ms);

/** The elapsed playback time of the TRANSPORT tree's "timeMillis", beside a clock icon. */
class TimeDisplay final : public TransportWidget
{
public:
    static constexpr int preferredWidth = 110;

    explicit TimeDisplay (Transport& transport);

    const juce::String& getText() const { return text; }

    void paint (juce::Graphics& g) override;

private:
    void update();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::String text;
    std::unique_ptr<juce::Drawable> clock;
};
} // namespace lmv
