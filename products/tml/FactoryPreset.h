#pragma once

#include <juce_core/juce_core.h>

/** The fingering preset built into the kit, in the preset file format with CR LF line ends. */
namespace tml
{
/** The two sections of sixteen rows, beginning with a line break. */
const juce::String& factoryPresetTables();
/** The header comment followed by the tables: the content of every new user preset file. */
const juce::String& factoryPresetText();
} // namespace tml
