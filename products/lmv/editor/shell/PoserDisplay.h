#pragma once

#include "products/lmv/editor/shell/TransportWidget.h"

namespace lmv
{
/** The play line as bar, beat and ticks, with unlit leading zeros behind the bar number. */
class PoserDisplay final : public TransportWidget
{
public:
    static constexpr int preferredWidth = 110;

    explicit PoserDisplay (Transport& transport);

    int getBar() const { return bar; }
    int getBeat() const { return beat; }
    int getTicks() const { return ticks; }

    void paint (juce::Graphics& g) override;

private:
    void update();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    int bar = 0, beat = 0, ticks = 0;
};
} // namespace lmv
