#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Where the kit puts a panel it opens among the windows already shown. Message thread only. */
namespace placement
{
/** What of a shown window a panel opened later must leave clear, in screen coordinates: its title
    row (down to the foot of its head or close button), and its controls, the small parts of it
    that take a click (a list or a drawing is its body). */
struct KeepClear
{
    juce::Rectangle<int> titleRow;
    std::vector<juce::Rectangle<int>> closeButtons, controls;
};

KeepClear keepClearOf (const juce::Component& window);

/** The kit's windows a window being placed must not cover: shown ones, less itself, the questions
    (which stay above the panels wherever they are) and the menus and tips. */
std::vector<const juce::Component*> windowsToKeepClearOf (const juce::Component& window);

/** The place for a window of the wanted bounds within the screens' area: nearest the wanted one
    among those that cover no other window; where each covers some, one that covers no close
    button, then no title row, then the fewest controls, beside the others or cascaded below a
    title row, and of those the one covering the least. */
juce::Rectangle<int> placeAmong (juce::Rectangle<int> wanted, const std::vector<const juce::Component*>& others,
                                 juce::Rectangle<int> screens);
} // namespace placement
