#pragma once

#include <juce_core/juce_core.h>

/** Text forms of the key editor's small enumerations, as stored in state trees and score payloads.
    Every parse is total: an unknown or damaged text gives the default value. */
namespace lmv
{
/** The key editor's active tool. */
enum EditTool : int
{
    editToolPointer = 0,
    editToolPhantom = 1,
    editToolScissors = 2
};

/** How a track lane finds its height. */
enum HeightMode : int
{
    heightModeAutoFit = 0,
    heightModeFixed = 1
};

/** "Pointer", "Phantom" or "Scissors", compared exactly; anything else is the pointer. */
int editToolFromString (const juce::String& text);
/** The tool's text; a value outside the known tools is written "Pointer". */
juce::String editToolToString (int tool);

/** "Fixed" is the fixed height; any other text fits to content. */
int heightModeFromString (const juce::String& text);
/** "Fixed" for the fixed height, "AutoFit" for anything else. */
juce::String heightModeToString (int mode);
} // namespace lmv
