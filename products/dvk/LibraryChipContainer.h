#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace dvk
{
/** A stored clip's small chip: black, with the thumbnail on the content's colour when there is one. */
class LibraryChipContainer final : public juce::Component
{
public:
    void setContent (const juce::var& content, bool isExport);
    void clear();
    bool hasPreview() const noexcept { return previewValid; }
    juce::Image getPreviewImage() const { return preview; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void renderPreview();
    juce::Colour background() const;

    juce::var content;
    bool exportContent = true;
    juce::Image preview;
    bool previewValid = false;
};
} // namespace dvk
