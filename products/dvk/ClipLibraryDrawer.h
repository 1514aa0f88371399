#pragma once

#include "products/dvk/ClipLibraryWidget.h"

namespace dvk
{
/** The left-hand drawer holding the clip library. */
class ClipLibraryDrawer final : public juce::Component
{
public:
    ClipLibraryDrawer (State state, const ClipLoadCallback& onLoad);

    ClipLibraryWidget& getLibrary() noexcept { return library; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    ClipLibraryWidget library;
};
} // namespace dvk
