#pragma once

#include "products/fnc/FncFingering.h"
#include "products/fnc/SvgDiagramStyle.h"

#include <juce_graphics/juce_graphics.h>

namespace fnc
{
/** Writes a fingering as an SVG document: the diagram drawn upright inside a group turned by
    90 degrees (the host turns the graphic back), names as outlines so the host needs no font,
    every number with two decimals. The same fingering always gives the same text. Everything it
    writes lies inside the canvas: a name too long or too tall for its place is shrunk to fit. */
class SvgDiagramWriter
{
public:
    explicit SvgDiagramWriter (SvgDiagramStyle styleToUse = {}) : style (styleToUse) {}

    /** The size index (Small 0, Default 1, Big 2) does not change the text: the host scales. */
    juce::String writeDiagram (const FncFingering& fingering, int sizeIndex) const;

    juce::String writeChordName (const juce::String& chordName) const;
    juce::String writeBassNote (const FncFingering::BassNote& bassNote) const;
    juce::String writeGrid (float sizeRatio) const;
    juce::String writeNut() const;
    juce::String writeStringModes (const FncFingering& fingering) const;
    juce::String writeSpots (const FncFingering& fingering) const;
    juce::String writeFingerNumber (int finger, float x, float y) const;

private:
    float stringX (int stringNumber) const;
    float fretY (int fretNumber) const;
    float canvasWidth() const;
    float canvasHeight() const;
    float gridWidth() const;
    /** The part of a region of the canvas where a name may stand. */
    juce::Rectangle<float> inCanvas (juce::Rectangle<float> region) const;
    static juce::String nameGroup (const juce::Path& outline, float tx, float ty);

    SvgDiagramStyle style;
};
} // namespace fnc
