#pragma once

#include "products/lmv/audio/lanes/StaffRowsArea.h"
#include "products/lmv/audio/lanes/arr/TrackHeader.h"

namespace lmv
{
/** The arrangement's header column: one arr::TrackHeader per staff track. */
class HeadersArea : public StaffRowsArea<arr::TrackHeader>
{
public:
    explicit HeadersArea (ArrangementContext context);

    void paint (juce::Graphics& g) override;

private:
    std::unique_ptr<arr::TrackHeader> makeRow (const Staff& staff) override;
};
} // namespace lmv
