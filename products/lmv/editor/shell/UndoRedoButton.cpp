/*
 * Draws an icon button whose state picks its fill, and turns a mouse down into a request. The base
 * class handles state, icon and painting; the undo and redo subclasses supply the icon and the
 * call on the product.
 */
#include "products/lmv/editor/shell/UndoRedoButton.h"

#include "products/lmv/editor/shell/ShellIcons.h"
#include "products/lmv/model/ILumivar.h"
#include "ui/Painters.h"

namespace lmv
{
UndoRedoButton::UndoRedoButton (ILumivar& product, std::unique_ptr<juce::Drawable> iconToShow)
    : lumivar (product), icon (std::move (iconToShow))
{
    if (icon != nullptr)
    {
        // The icon lies over the button, so it must let the mouse through for the button's own
        // handlers to get the events.
        icon->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*icon);
    }
}

void UndoRedoButton::resized()
{
    // Wholly inside the button, whatever its size: a drawable reaching past it is cut at the edge.
    if (icon != nullptr)
        icon->setTransformToFit (getLocalBounds().toFloat().reduced (2.0f, 3.0f), juce::RectanglePlacement::centred);
}

void UndoRedoButton::setState (int newState)
{
    state = newState;
    repaint();
}

void UndoRedoButton::mouseDown (const juce::MouseEvent&)
{
    setState (pressed);
    // Sent on press, not on release, so dragging off the button afterwards does not cancel it.
    sendRequest (lumivar);
}

void UndoRedoButton::paint (juce::Graphics& g)
{
    // Indexed by state, so the order must follow State and the value must stay within 0 to 2.
    static constexpr juce::uint32 fills[] = { 0xffcccccc, 0xffdddddd, 0xff999999 };
    g.fillAll (juce::Colour (fills[state]));
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRect (0, 1, getWidth(), 1);
    g.setColour (juce::Colour (0xff666666));
    gfx::drawRoundedRect (g, getLocalBounds().toFloat(), 2.0f, 1.0f, true, true, false, false);
}

UndoButton::UndoButton (ILumivar& product) : UndoRedoButton (product, icons::createUndo()) {}
void UndoButton::sendRequest (ILumivar& product) { product.sendUndo(); }

RedoButton::RedoButton (ILumivar& product) : UndoRedoButton (product, icons::createRedo()) {}
void RedoButton::sendRequest (ILumivar& product) { product.sendRedo(); }
} // namespace lmv
