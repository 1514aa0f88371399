/*
 * Assembles the panel's controls and joins them to the product and the state tree. The three
 * action buttons call the product directly, while the two toggles, the knob and the quality column
 * read and write the same tree, so a change made by one reaches the others through tree
 * notifications. This class itself listens only for the mode, which decides whether the "m" toggle
 * is usable.
 */
#include "products/vrnt/VrnGadgetBody.h"

#include "ui/Fonts.h"

namespace vrnt
{
VrnGadgetBody::VrnGadgetBody (IGadget& gadget, IVarnet& productToCall, juce::ValueTree stateTree)
    : GadgetBody (gadget), product (productToCall), state (stateTree), knob (productToCall, stateTree),
      intervalTypeWidget (stateTree)
{
    const std::pair<GadgetButton*, const char*> actions[] { { &setSignatureButton, "Set Signature" },
                                                            { &transposeButton, "Transpose" },
                                                            { &playButton, "Play" } };
    for (auto [button, label] : actions)
        button->text = label;
    setSignatureButton.onClick = [this] { product.insertSignature(); };
    transposeButton.onClick = [this] { product.transposeMusic(); };
    playButton.onClick = [this] { product.play(); };
    bindToggles();
    for (auto* c : std::initializer_list<juce::Component*> { &knob, &setSignatureButton, &transposeButton, &playButton,
                                                             &minorButton, &byIntervalButton, &intervalTypeWidget })
        addAndMakeVisible (c);
    // Set once by hand, since the listener is added afterwards and reports later changes only.
    refreshMinorButton();
    state.tree.addListener (this);
}

VrnGadgetBody::~VrnGadgetBody()
{
    // The tree is shared and can outlive this panel, so it must not keep a pointer to it.
    state.tree.removeListener (this);
}

// Each toggle gets a writer and a reader, because the tree holds texts such as "Minor" or
// "Interval" rather than booleans.
void VrnGadgetBody::bindToggles()
{
    minorButton.text = "m";
    minorButton.onColour = juce::Colour (0xfffbb03b);
    minorButton.bindTo (state.tree, VrnState::knobKeyType,
                        [] (juce::ValueTree tree, juce::Identifier, bool on) { VrnState (tree).setKnobKeyType (on ? minorKeyType : majorKeyType); },
                        [] (juce::ValueTree tree, juce::Identifier) { return VrnState (tree).getKnobKeyType() == minorKeyType; });
    byIntervalButton.text = "By Int.";
    byIntervalButton.onColour = juce::Colour (0xff00aeef);
    byIntervalButton.bindTo (state.tree, VrnState::transposingMode,
                             [] (juce::ValueTree tree, juce::Identifier, bool on)
                             {
                                 // Interval mode starts with no interval chosen. The old one is
                                 // removed before the mode is written, so listeners woken by the
                                 // mode change already find none and the knob goes to position 0.
                                 if (on)
                                     tree.removeProperty (VrnState::selectedInterval, nullptr);
                                 VrnState (tree).setTransposingMode (on ? intervalMode : keyMode);
                             },
                             [] (juce::ValueTree tree, juce::Identifier) { return VrnState (tree).getTransposingMode() == intervalMode; });
}

void VrnGadgetBody::refreshMinorButton()
{
    // Major or minor matters for a destination key only, so the toggle is inactive in interval
    // mode.
    minorButton.active = state.getTransposingMode() == keyMode;
    minorButton.repaint();
}

void VrnGadgetBody::resized()
{
    const auto inner = getInnerArea().toNearestInt();
    const auto left = inner.getX() + 10, top = inner.getY() + 10;
    // The inset is 10 px on each side; the clamp to 0 keeps right and bottom from falling before
    // left and top when the area is tiny.
    const auto right = left + std::max (inner.getWidth() - 20, 0), bottom = top + std::max (inner.getHeight() - 20, 0);
    knob.setBounds (left, top + 40, 160, 160);
    setSignatureButton.setBounds (left, bottom - 40, 90, 40);
    transposeButton.setBounds (right - 90, bottom - 40, 90, 40);
    // Placed from the knob's bounds, so it must come after the knob is laid out; it covers the
    // knob's top left corner, which the ring of labels leaves free.
    minorButton.setBounds (knob.getX(), knob.getY(), 30, 20);
    // This column follows the right edge, but its heights are fixed in the body's coordinates and
    // do not move with the inner area's top.
    byIntervalButton.setBounds (right - 50, 60, 50, 20);
    intervalTypeWidget.setBounds (right - 50, 100, 50, 75);
    playButton.setBounds (right - 50, 190, 50, 20);
}

void VrnGadgetBody::paintLogo (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (0xff111111));
    g.setFont (gfx::getFont (7).withHeight (26.0f));
    g.drawText ("VARNET", area, juce::Justification::centredLeft, false);
    g.setColour (juce::Colour (0x99ffffff));
    // removeFromBottom cuts the strip off the area but leaves the area's width alone: from 167 ×
    // 35 at y 23 the underline is 100.2 wide and runs from y 55 to 58.
    g.fillRect (area.removeFromBottom (3.0f).withWidth (area.getWidth() * 0.6f));
}

void VrnGadgetBody::paintOverlay (juce::Graphics& g)
{
    paintLogo (g, { 10.0f, 23.0f, 167.0f, 35.0f });
    const auto inner = getInnerArea();
    g.setFont (gfx::getFont (7).withHeight (18.0f));
    g.setColour (textColour);
    // Both captions share one strip, one at each end, matching the left and right places of the
    // buttons they name.
    const juce::Rectangle<float> strip (inner.getX() + 10.0f, inner.getY() + 215.0f, inner.getWidth() - 20.0f, 20.0f);
    g.drawText ("KEY SIGNATURE", strip, juce::Justification::centredLeft, true);
    g.drawText ("TRANSPOSE", strip, juce::Justification::centredRight, true);
}

void VrnGadgetBody::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == VrnState::transposingMode)
        refreshMinorButton();
}
} // namespace vrnt
