#pragma once

#include "products/ivt/PartListWidget.h"

namespace ivt
{
/** The part list in a vertically scrolling window. Message thread only. */
class PartListWidgetViewport final : public juce::Viewport
{
public:
    PartListWidgetViewport (ScoreState scoreState, IProductActionSender& sender, PathOpener opener);

    PartListWidget& getList() noexcept { return list; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    PartListWidget list;
};
} // namespace ivt
