/*
 * Connects a numbered slot of the stored library to its row on screen. Storing copies the current
 * chip content into the slot's node, and loading hands the node's content and mode to the
 * callback. The chip is drawn from the node, not from the buttons: a change of its content or mode
 * calls refresh. An empty slot has no node to observe until its first store.
 */
#include "products/dvk/ClipLibraryItemWidget.h"

#include "products/dvk/DvkColours.h"
#include "products/dvk/VarToInt.h"
#include "ui/Fonts.h"

namespace dvk
{
namespace
{
// The drawer's colour brightened by a quarter.
juce::Colour clipSlotColour()
{
    const juce::Colour base (drawerColour);
    // Divides the distance from 255 by 1.25: red 65 is 190 away, that shrinks to 152, and the
    // result is 103.
    const auto lift = [] (juce::uint8 c) { return (juce::uint8) (255 - (255 - c) / 1.25); };
    return juce::Colour (lift (base.getRed()), lift (base.getGreen()), lift (base.getBlue()));
}
} // namespace

ClipLibraryItemWidget::ClipLibraryItemWidget (State s, int slot, ClipLoadCallback loadCallback)
    : state (std::move (s)), slotNumber (slot), onLoad (std::move (loadCallback))
{
    for (auto* button : { &storeButton, &loadButton })
    {
        button->colour = juce::Colour (panelButtonColour);
        addAndMakeVisible (*button);
    }
    storeButton.text = "Store";
    storeButton.onClick = [this] { store(); };
    loadButton.text = "Load";
    loadButton.onClick = [this] { load(); };
    addAndMakeVisible (chip);
    const auto found = ClipLibrary (state.getClipLibrary()).findItem (slotNumber);
    observe (found ? found->getTree() : juce::ValueTree());
}

ClipLibraryItemWidget::~ClipLibraryItemWidget()
{
    observed.removeListener (this);
}

void ClipLibraryItemWidget::observe (juce::ValueTree item)
{
    observed.removeListener (this);
    observed = std::move (item);
    observed.addListener (this);
    refresh();
}

void ClipLibraryItemWidget::store()
{
    const auto content = state.getCurrentChipContent();
    // Without an object to store, the slot keeps its old clip and no node is created.
    if (! isJsonObject (content))
        return;
    auto item = ClipLibrary (state.getClipLibrary()).getOrCreateItem (slotNumber);
    // The first store creates the node, so it has to be observed before the writes below;
    // otherwise their change messages would not reach this widget and the chip would stay empty.
    if (observed != item.getTree())
        observe (item.getTree());
    item.setTransferMode (state.getTransferMode());
    item.setChipContent (content);
}

void ClipLibraryItemWidget::load()
{
    const auto item = ClipLibrary (state.getClipLibrary()).findItem (slotNumber);
    if (! item)
        return;
    const auto content = item->getChipContent();
    if (isJsonObject (content) && onLoad)
        onLoad (content, item->getTransferMode());
}

void ClipLibraryItemWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == observed
        && (property == ClipLibraryItem::chipContent || property == ClipLibraryItem::transferMode))
        refresh();
}

void ClipLibraryItemWidget::refresh()
{
    // The handle may wrap an invalid node here; its mode is read only once content has been found.
    const ClipLibraryItem item (observed);
    const auto content = observed.isValid() ? item.getChipContent() : juce::var();
    if (isJsonObject (content))
        chip.setContent (content, item.getTransferMode() == TransferMode::Export);
    else
        chip.clear();
}

void ClipLibraryItemWidget::paint (juce::Graphics& g)
{
    g.setColour (clipSlotColour());
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colour (drawerTextColour));
    gfx::setFont (g, 25);
    g.drawText (juce::String (slotNumber), 5, 0, 10, getHeight(), juce::Justification::centredLeft, true);
}

void ClipLibraryItemWidget::resized()
{
    // A row 35 high leaves 25 for the controls; below 10 the height stops at zero.
    const int height = std::max (getHeight() - 10, 0);
    chip.setBounds (20, 5, 45, height);
    storeButton.setBounds (getWidth() - 95, 5, 40, height);
    loadButton.setBounds (getWidth() - 50, 5, 40, height);
}
} // namespace dvk
