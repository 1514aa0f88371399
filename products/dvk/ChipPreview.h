#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The piano-roll thumbnail of a chip: a score payload or import content drawn as black bars,
    one row per pitch, scaled to the content's length. Message thread. */
namespace dvk
{
struct NoteSpan
{
    double start = 0, end = 0; // in the content's own ticks
    int pitch = 0;
};

/** The content's notes; maxEnd is raised to the payload's whole length and to every span's end.
    Content that is neither a payload nor import content gives no spans. */
void collectNoteSpans (const juce::var& content, std::vector<NoteSpan>& spans, double& maxEnd);

/** Fills the image with the background and draws the spans over it; an empty image is left alone. */
void buildChipPreview (const juce::var& content, juce::Image& image, juce::Colour background);

/** A new image of the given size (at least 1 x 1) holding the content's thumbnail; invalid when
    the content is not an object. */
juce::Image renderChipPreview (const juce::var& content, int width, int height, juce::Colour background);
} // namespace dvk
