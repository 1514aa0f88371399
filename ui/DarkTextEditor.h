#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text editor in the kit's dark palette, or its light one. */
class DarkTextEditor : public juce::TextEditor
{
public:
    static constexpr int dark = 0;
    static constexpr int light = 1;

    DarkTextEditor();

    /** Stores the theme; applyTheme puts it into effect. Any theme but light is dark. */
    void setTheme (int newTheme) { theme = newTheme; }
    void applyTheme();

private:
    int theme = dark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkTextEditor)
};
