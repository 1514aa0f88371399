#pragma once

#include <juce_graphics/juce_graphics.h>

namespace dvk
{
/** The chip container as its chips see it. Nothing is deleted through it. */
class IChipContainerWidget
{
public:
    /** The file last written for dragging; empty when none. */
    virtual juce::File getDragFile() const = 0;
    /** Writes the stored export content to the drag file; a failure says why nothing was written. */
    virtual juce::Result prepareDragFile() = 0;
    virtual bool hasPreview() const = 0;
    virtual juce::Image getPreviewImage() const = 0;
    virtual juce::var getContent() const = 0;

protected:
    ~IChipContainerWidget() = default;
};
} // namespace dvk
