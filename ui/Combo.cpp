/*
 * Draws a drop-down box and runs the life of its pop-up list. A press on the box creates the list
 * and registers a desktop-wide mouse listener; a pick goes through choose to onChange, and the
 * list closes once the button is released. A press elsewhere closes it through the listener. The
 * box owns both the list and the listener, and each way of closing takes the listener off the
 * desktop before the list is deleted.
 */
#include "Combo.h"

#include "ui/ClickOutsideWatcher.h"
#include "ui/MouseRelease.h"
#include "ui/Painters.h"

namespace ui
{
Combo::ComboOutsideClickListener::ComboOutsideClickListener (Combo& owner)
    : combo (&owner)
{
}

void Combo::ComboOutsideClickListener::mouseDown (const juce::MouseEvent& e)
{
    auto* list = combo->getPopUp();
    if (list == nullptr)
        return;

    // A list that is off the desktop or hidden needs no closing, just clearing away.
    if (! list->isOnDesktop() || ! list->isShowing())
    {
        combo->disposePopUp();
        return;
    }

    // Presses on the box or on the list are theirs to handle.
    if (ClickOutsideWatcher::isPressInside (e, *combo) || ClickOutsideWatcher::isPressInside (e, *list))
        return;

    combo->closePopUp();
}

Combo::Combo() = default;

Combo::~Combo()
{
    // This also takes the listener off the desktop, which has to happen before the next line
    // deletes it.
    closePopUp();
    outsideClickListener.reset();
}

void Combo::addItem (juce::String id, juce::String label)
{
    items.push_back ({ std::move (id), std::move (label) });
}

// The pointer leads into the items vector, so a later addItem may invalidate it.
const ComboItem* Combo::findItem (const juce::String& id) const
{
    for (const auto& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Does not call onChange, so an owner can adopt a pick from inside its own handler without a loop.
void Combo::setSelectedId (juce::String id)
{
    selectedId = std::move (id);
    repaint();
}

void Combo::choose (const juce::String& id)
{
    if (id == selectedId)
        return;
    // The copy keeps the callback alive while it runs, even if its owner deletes this box; no
    // member is touched afterwards.
    if (auto change = onChange)
        change (id);
}

bool Combo::isPopUpShowing() const
{
    return popUp != nullptr && popUp->isOnDesktop() && popUp->isShowing();
}

void Combo::showPopUpMenu()
{
    popUp = std::make_unique<ComboPopUpMenu> (&items);
    popUp->show (getScreenBounds());
    popUp->onSelect = [this] (ComboItem item)
    {
        // The owner may delete or rebuild this box when it hears of the pick. The pick comes on the
        // press, and the list goes only once that is released: taken off the desktop under the held
        // button it would never get the release, and the next click would be lost.
        const SafePointer<Combo> alive (this);
        choose (item.id);
        if (alive != nullptr)
            gfx::callAfterMouseRelease ([alive, shown = popUp.get()]
            {
                // The address check leaves alone a different list that was opened before the
                // release arrived.
                if (alive != nullptr && alive->popUp.get() == shown)
                    alive->closePopUp();
            });
    };
    popUp->onDismiss = [this] { closePopUp(); };

    if (outsideClickListener == nullptr)
        outsideClickListener = std::make_unique<ComboOutsideClickListener> (*this);
    juce::Desktop::getInstance().addGlobalMouseListener (outsideClickListener.get());
}

void Combo::stopListeningToDesktop()
{
    if (outsideClickListener != nullptr)
        juce::Desktop::getInstance().removeGlobalMouseListener (outsideClickListener.get());
}

void Combo::closePopUp()
{
    stopListeningToDesktop();
    if (popUp != nullptr && popUp->isOnDesktop())
        popUp->removeFromDesktop();
    popUp.reset();
}

void Combo::disposePopUp()
{
    stopListeningToDesktop();
    popUp.reset();
}

void Combo::mouseDown (const juce::MouseEvent&)
{
    // The desktop listener ignores presses on the box, so the same press cannot close the list
    // there and reopen it here.
    if (isPopUpShowing())
    {
        closePopUp();
        return;
    }

    disposePopUp();
    showPopUpMenu();
}

void Combo::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void Combo::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void Combo::paint (juce::Graphics& g)
{
    constexpr float corner = 3.0f;
    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    const bool atReference = selectedId == referenceId;

    const auto fill = atReference ? referenceBackgroundColour : backgroundColour;
    g.setColour (hover ? fill.brighter (0.12f) : fill);
    gfx::fillRoundedRect (g, bounds, corner, true, true, true, true);
    g.setColour (outlineColour);
    gfx::drawRoundedRect (g, bounds, corner, 1.0f, true, true, true, true);
    // The second, 2 px outline is shifted by half a pixel, which makes the heavier edge of a
    // selection other than the reference.
    if (! atReference)
        gfx::drawRoundedRect (g, bounds.translated (0.5f, 0.5f), corner, 2.0f, true, true, true, true);

    if (const auto* item = findItem (selectedId))
    {
        g.setColour (textColour);
        g.drawText (item->label, getLocalBounds().reduced (4), juce::Justification::centredLeft, false);
    }

    // Centres the 4 px high arrow: in a box 20 px high it runs from y = 8 to its tip at y = 12.
    const auto arrowTop = (h - 4.0f) / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (w - 10.0f, arrowTop, w - 5.0f, arrowTop, w - 7.5f, arrowTop + 4.0f);
    g.setColour (juce::Colours::white);
    g.fillPath (arrow);

    if (atReference)
    {
        g.setColour (juce::Colour (0x99ffffff));
        // A box narrower than 6 px gets a line of zero width instead of a negative one.
        g.fillRect (3.0f, 2.0f, juce::jmax (0.0f, w - 6.0f), 1.0f);
    }
}
} // namespace ui
