#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lmv
{
/** The cursor kinds of the editor's tools. */
enum ToolCursorKind
{
    normalCursor = 0,
    startEdgeCursor = 1,
    endEdgeCursor = 2,
    bothEdgesCursor = 3,
    blackPencilCursor = 4,
    whitePencilCursor = 5,
    eraserCursor = 6,
    crossCursor = 7,
    pointingHandCursor = 8,
    phantomPenCursor = 9,
    notchedPencilCursor = 10,
    zigzagPencilCursor = 11,
    verticalResizeCursor = 12,
    scissorsCursor = 13
};

/** A drawn cursor: a 30 x 30 picture and its hot spot. */
struct ToolCursorImage
{
    juce::Image image;
    juce::Point<int> hotSpot;
};

/** The picture of a drawn kind (1 to 7 and 9 to 13); none for the system's cursors. */
std::optional<ToolCursorImage> toolCursorImage (int kind);

/** The cursor of a kind; the system's pointing hand for 8 and its arrow for unknown kinds.
    Drawn cursors are made once and kept. Message thread. */
juce::MouseCursor makeToolCursor (int kind);
} // namespace lmv
