#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fnc
{
/** A one-line white field with centred dark text, for the chord's name and the bass note. */
class FncChordNameEditor final : public juce::TextEditor
{
public:
    FncChordNameEditor();
};
} // namespace fnc
