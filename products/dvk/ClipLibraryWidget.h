#pragma once

#include "products/dvk/ClipLibraryItemWidget.h"

namespace dvk
{
/** The five slots of the clip library, one under the other. */
class ClipLibraryWidget final : public juce::Component
{
public:
    ClipLibraryWidget (State state, const ClipLoadCallback& onLoad);

    ClipLibraryItemWidget& getSlot (int slotNumber) { return *slots[(size_t) slotNumber - 1]; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    std::vector<std::unique_ptr<ClipLibraryItemWidget>> slots;
};
} // namespace dvk
