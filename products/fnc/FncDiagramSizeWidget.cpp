/*
 * Ties three buttons to one text property of the state. A click only writes the property; the
 * tree's notification then sets which button is on, so a change from elsewhere shows in the same
 * way.
 */
#include "products/fnc/FncDiagramSizeWidget.h"

#include "products/fnc/FncIds.h"

namespace fnc
{
namespace
{
// The label is what the user sees and the stored text is what the state keeps; they differ for
// "Mid", kept as "Default". Only the bar's outer corners are rounded, so the buttons join into one
// shape.
struct SizeChoice
{
    const char* label;
    const char* stored;
    bool corners[4]; // top-left, top-right, bottom-right, bottom-left
};

constexpr SizeChoice sizeChoices[] = { { "Small", "Small", { true, false, false, true } },
                                       { "Mid", "Default", { false, false, false, false } },
                                       { "Big", "Big", { false, true, true, false } } };
} // namespace

FncDiagramSizeWidget::FncDiagramSizeWidget (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& b = buttons[i];
        const auto& choice = sizeChoices[i];
        b.text = choice.label;
        b.latching = 1;
        b.setCornersRounded (choice.corners[0], choice.corners[1], choice.corners[2], choice.corners[3]);
        // Captures the pointer to the literal, which outlives the button, and not the loop's local
        // reference.
        b.onClick = [this, stored = choice.stored] { state.setProperty (ids::diagramSize, stored, nullptr); };
        addAndMakeVisible (b);
    }
    refresh();
    state.addListener (this);
}

FncDiagramSizeWidget::~FncDiagramSizeWidget()
{
    state.removeListener (this);
}

void FncDiagramSizeWidget::refresh()
{
    const auto size = state[ids::diagramSize].toString();
    buttons[0].setOn (size == "Small");
    buttons[2].setOn (size == "Big");
    buttons[1].setOn (size != "Small" && size != "Big");
}

void FncDiagramSizeWidget::resized()
{
    // Whole-number division: a width of 100 gives 33 to each button and leaves 1 free at the
    // right.
    const int a = getWidth() / 3;
    for (int i = 0; i < 3; ++i)
        buttons[(size_t) i].setBounds (i * a, 0, a, getHeight());
}

void FncDiagramSizeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::diagramSize)
        refresh();
}
} // namespace fnc
