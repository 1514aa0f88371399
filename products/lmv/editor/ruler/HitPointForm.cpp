/*
 * Lets the user rename or delete one hit point in a small window. Save and delete send a request
 * and leave the window open; the reply rebuilds the score's list, which destroys the label owning
 * the form, and that label's destructor dismisses it. Cancel and outside clicks go to callbacks
 * set by the owner, who must hand the form to dismiss.
 */
#include "products/lmv/editor/ruler/HitPointForm.h"

#include "products/lmv/editor/ruler/HitPointRequests.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv
{
HitPointForm::HitPointForm (std::optional<HitPoint> hitPointToEdit, ILumivar& lumivarToUse)
    : hitPoint (std::move (hitPointToEdit)), lumivar (lumivarToUse)
{
    // Reads the member, since the parameter has already been moved from.
    editor.setText (hitPoint ? hitPoint->getLabel() : juce::String(), false);
    editor.moveCaretToEnd();
    editor.setWantsKeyboardFocus (true);
    editor.onReturnKey = [this] { save(); };
    saveButton.onClick = [this] { save(); };
    cancelButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    deleteButton.onClick = [this] { del(); };
    for (auto* child : std::initializer_list<juce::Component*> { &editor, &saveButton, &cancelButton, &deleteButton })
        addAndMakeVisible (child);
    outside.onClickOutside = [this]
    {
        if (isVisible() && onOutsideClick)
            onOutsideClick();
    };
    setSize (formWidth, formHeight);
}

HitPointForm::~HitPointForm() = default;

void HitPointForm::dismiss (std::unique_ptr<HitPointForm> form)
{
    if (form == nullptr)
        return;
    // The form lives on until the queued call below, so callbacks that point at its former owner
    // are dropped first.
    form->onOutsideClick = nullptr;
    form->onClose = nullptr;
    form->outside.watch (nullptr);
    form->setVisible (false);
    // The caller may be one of the form's own button or mouse callbacks, still running on it.
    std::shared_ptr<HitPointForm> later (form.release());
    // The empty lambda holds the last reference, so the form dies with it. It is a shared_ptr
    // because std::function needs a copyable callable.
    juce::MessageManager::callAsync ([later] {});
}

void HitPointForm::watchOutsideClicks() { outside.watch (this); }

void HitPointForm::save()
{
    if (! hitPoint)
        return;
    // The label is stored first because sendEdit reads it back from the hit point.
    hitPoint->setLabel (editor.getText());
    hitpoints::sendEdit (lumivar, *hitPoint, std::nullopt, hitpoints::applyListReply (lumivar));
}

void HitPointForm::del()
{
    if (! hitPoint)
        return;
    hitpoints::sendDelete (lumivar, hitPoint, hitpoints::applyListReply (lumivar));
}

void HitPointForm::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, area, 2.0f, true, true, true, true);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, area, 2.0f, 1.0f, true, true, true, true);
    g.setColour (juce::Colours::white);
    gfx::setFont (g, 7);
    // A width under 9 gives an empty title box rather than a negative one; 200 gives 192.
    g.drawText ("Edit hit point", juce::Rectangle<int> (4, 4, getWidth() < 9 ? 0 : getWidth() - 8, 20),
                juce::Justification::centredLeft, true);
}

void HitPointForm::resized()
{
    const auto w = getWidth(), h = getHeight();
    editor.setBounds (10, 40, w - 20, 20);
    saveButton.setBounds (w - 60, h - 30, 50, 20);
    cancelButton.setBounds (w - 120, h - 30, 50, 20);
    deleteButton.setBounds (10, h - 30, 50, 20);
}
} // namespace lmv
