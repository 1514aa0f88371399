/*
 * Shows the chosen option's label in a box and opens the rows as a desktop window of their own.
 * The selection is held as an id alone and looked up again at each paint, so an id that no option
 * has leaves the box without a label. A counter of openings ties a delayed close to the opening it
 * was asked for.
 */
#include "GuiCombo.h"

#include "ui/MouseRelease.h"
#include "ui/Painters.h"

namespace gui
{
Combo::Combo() = default;

Combo::~Combo() = default;

void Combo::addOption (juce::String id, juce::String label)
{
    auto option = std::make_unique<ComboOption> (std::move (id), std::move (label), this);
    menu.addAndMakeVisible (*option);
    options.push_back (std::move (option));
    // Opening lays the rows out only when the menu's size changes; a new row must not wait for that.
    menu.resized();
}

void Combo::select (juce::String id)
{
    value = id;
    // Calls a copy, so a handler may replace onChange or delete this combo while it runs; nothing
    // here touches a member afterwards.
    if (auto change = onChange)
        change (id);
}

void Combo::closeMenuOnRelease()
{
    // Taken off the desktop under the held button, the menu would never get the release, and the
    // next click would be lost.
    gfx::callAfterMouseRelease ([safe = SafePointer<Combo> (this), opening = menuOpenings]
    {
        // If a pick in opening 3 is followed by a new click, the counter is 4 by now and the newer
        // menu stays open.
        if (safe != nullptr && safe->menuOpenings == opening)
            safe->closeMenu();
    });
}

void Combo::closeMenu()
{
    if (! menu.isOnDesktop())
        return;
    menu.removeFromDesktop();
    repaint();
}

ComboOption* Combo::getSelectedOption() const
{
    const auto id = value.toString();
    // Nothing stored means no selection, even if an option was added with an empty id.
    if (id.isEmpty())
        return nullptr;
    for (const auto& option : options)
        if (option->id == id)
            return option.get();
    return nullptr;
}

juce::String Combo::getSelectedId() const
{
    const auto* option = getSelectedOption();
    return option != nullptr ? option->id : juce::String();
}

void Combo::valueChanged (juce::Value& changed)
{
    select (changed.toString());
}

void Combo::mouseDown (const juce::MouseEvent&)
{
    ++menuOpenings;
    menu.setOpaque (false);
    if (menu.isOnDesktop())
        menu.removeFromDesktop();
    menu.addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowHasDropShadow);
    menu.toFront (true);
    menu.setVisible (true);
    menu.setAlwaysOnTop (true);
    const auto box = getScreenBounds();
    // The menu is inset 2 px on both sides: a box at x 10 and 100 wide gives a menu at 12, 96
    // wide. Its height is one rowHeight per option.
    menu.setBounds (gfx::placeMenuOnDisplays ({ box.getX() + 2, box.getBottom() + 2, juce::jmax (0, box.getWidth() - 4),
                                                (int) options.size() * menu.rowHeight }, box));
    menu.repaint();
}

void Combo::paint (juce::Graphics& g)
{
    constexpr float corner = 4.0f;
    constexpr float arrowHeight = 8.86f;
    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    g.setColour (backgroundColour);
    gfx::fillRoundedRect (g, bounds, corner, true, true, true, true);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, corner, 1.0f, true, true, true, true);

    g.setColour (juce::Colours::white);
    if (const auto* option = getSelectedOption())
        g.drawText (option->label, getLocalBounds().reduced (4), juce::Justification::centredLeft, false);

    const auto arrowTop = (h - arrowHeight) / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (w - 20.0f, arrowTop, w - 10.0f, arrowTop, w - 15.0f, arrowTop + arrowHeight);
    g.fillPath (arrow);
}
} // namespace gui
