#pragma once

#include "tests/codec/ScoreFrameGenerator.h"

namespace ov::bench
{
/** The large score frame the reading benchmarks share: 500 bars of 30 staves. */
inline const juce::String& largeScoreFrame()
{
    static const juce::String text = []
    {
        ov::test::FrameShape shape;
        shape.bars = 500;
        shape.staves = 30;
        shape.chordsPerBar = 4;
        shape.notesPerChord = 3;
        shape.controllerCommandsPerBar = 8;
        shape.phantomNotesPerBar = 1;
        shape.hitPoints = 200;
        shape.tempoPoints = 100;
        return ov::test::generateScoreFrame (shape, 2026);
    }();
    return text;
}
} // namespace ov::bench
