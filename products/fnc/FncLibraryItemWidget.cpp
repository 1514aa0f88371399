/*
 * Draws one library entry and lets the user pick, rename or remove it. Picking and removing are
 * passed on through callbacks, while a rename is written straight into the item's tree node. The
 * rename field stays hidden until a double click, and its visibility doubles as the flag that an
 * edit is open: storeRename does nothing once the field is hidden.
 */
#include "products/fnc/FncLibraryItemWidget.h"

#include "products/fnc/FncIds.h"
#include "ui/Fonts.h"

namespace fnc
{
FncLibraryItemWidget::FncLibraryItemWidget (juce::ValueTree itemTree) : item (std::move (itemTree))
{
    renameField.setTheme (DarkTextEditor::light);
    renameField.applyTheme();
    addChildComponent (renameField);
    renameField.onReturnKey = [this] { storeRename(); };
    renameField.onFocusLost = [this] { storeRename(); };
    // The focus loss that follows finds the field already invisible, so Escape discards the edit.
    renameField.onEscapeKey = [this] { renameField.setVisible (false); };
    addAndMakeVisible (removeButton);
    removeButton.onClick = [this]
    {
        if (onRemove)
            onRemove();
    };
}

void FncLibraryItemWidget::storeRename()
{
    if (! renameField.isVisible())
        return;
    // Hidden before storing, so that the loss of focus this causes does not store the name a
    // second time.
    renameField.setVisible (false);
    item.setProperty (ids::storeName, renameField.getText(), nullptr);
    // FncLibraryWidget ignores storeName changes, so this widget is not rebuilt and must redraw
    // itself.
    repaint();
}

void FncLibraryItemWidget::paint (juce::Graphics& g)
{
    auto fill = juce::Colour (0xff333333);
    g.setColour (hovered ? fill.brighter (0.5f) : fill);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colours::white);
    g.setFont (gfx::getFont (26));
    const auto text = getLocalBounds().withSizeKeepingCentre (std::max (0, getWidth() - 6), std::max (0, getHeight() - 6));
    g.drawText (item[ids::storeName].toString(), text, juce::Justification::centredLeft, true);
}

void FncLibraryItemWidget::resized()
{
    // In a row 20 high and 90 wide, a is 5: the cross starts at x 75, and the field runs from 2 to
    // 67.
    const int a = (getHeight() - 10) / 2;
    removeButton.setBounds (getWidth() - a - 10, a, 10, 10);
    renameField.setBounds (2, 2, getWidth() - 3 * a - 10, getHeight() - 4);
}

void FncLibraryItemWidget::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void FncLibraryItemWidget::mouseDoubleClick (const juce::MouseEvent&)
{
    // JUCE gives keyboard focus only to a component that is showing, so the field is shown first.
    renameField.setVisible (true);
    renameField.setText (item[ids::storeName].toString(), juce::sendNotification);
    renameField.grabKeyboardFocus();
}

void FncLibraryItemWidget::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void FncLibraryItemWidget::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void FncLibraryItemWidget::BtnRemove::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (hovered ? 0xfff55442 : 0xffcccccc));
    // The inset leaves room for the stroke's width and its rounded ends.
    const auto r = getLocalBounds().toFloat().reduced (2.0f);
    const auto area = r.withSize (std::max (0.0f, r.getWidth()), std::max (0.0f, r.getHeight()));
    juce::Path cross;
    cross.startNewSubPath (area.getTopLeft());
    cross.lineTo (area.getBottomRight());
    cross.startNewSubPath (area.getTopRight());
    cross.lineTo (area.getBottomLeft());
    g.strokePath (cross, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void FncLibraryItemWidget::BtnRemove::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void FncLibraryItemWidget::BtnRemove::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void FncLibraryItemWidget::BtnRemove::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
} // namespace fnc
