/*
 * Gives a text editor one of two fixed colour sets. Construction sets the font and applies the
 * dark set; after that, setTheme only stores a choice, so applyTheme must follow it.
 */
#include "DarkTextEditor.h"

#include "ui/Fonts.h"

namespace
{
struct Palette
{
    // The palettes below fill these by position, so reordering the fields reassigns colours
    // without a compile error. Values are ARGB, with ff as opaque alpha.
    juce::uint32 background, text, highlight, highlightedText, outline, focusedOutline, caret;
};

constexpr Palette darkPalette { 0xff333333, 0xffffffff, 0xffcccccc, 0xff333333, 0xff111111, 0xffd3d3d3, 0xffffffff };
constexpr Palette lightPalette { 0xffffffff, 0xff333333, 0xffcccccc, 0xffffffff, 0xffcccccc, 0xffd3d3d3, 0xff000000 };
} // namespace

DarkTextEditor::DarkTextEditor()
{
    setFont (gfx::getFont (14));
    applyTheme();
}

void DarkTextEditor::applyTheme()
{
    const auto& p = theme == light ? lightPalette : darkPalette;
    setColour (backgroundColourId, juce::Colour (p.background));
    setColour (highlightColourId, juce::Colour (p.highlight));
    setColour (highlightedTextColourId, juce::Colour (p.highlightedText));
    setColour (outlineColourId, juce::Colour (p.outline));
    setColour (focusedOutlineColourId, juce::Colour (p.focusedOutline));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (p.caret));
    // Text already in the editor takes the new colour too, not only what is typed next.
    applyColourToAllText (juce::Colour (p.text));
}
