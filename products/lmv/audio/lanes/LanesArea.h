#pragma once

#include "products/lmv/audio/lanes/ClipLane.h"
#include "products/lmv/audio/lanes/StaffRowsArea.h"

namespace lmv
{
/** The arrangement's lane column: one ClipLane per staff track, on the arrangement's own camera. */
class LanesArea : public StaffRowsArea<ClipLane>
{
public:
    explicit LanesArea (ArrangementContext context);

    void paint (juce::Graphics& g) override;

private:
    std::unique_ptr<ClipLane> makeRow (const Staff& staff) override;
};
} // namespace lmv
