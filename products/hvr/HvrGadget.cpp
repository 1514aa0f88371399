/*
 * Builds the signature panel and ties its controls to the state tree. The builder and the target
 * switch work on the tree themselves, the sound switch is kept in step by the listener here, and
 * Apply calls out to the owner. The painted options box and the controls are placed by separate
 * offsets, so they have to be moved together.
 */
#include "products/hvr/HvrGadget.h"

#include "products/hvr/HvrIds.h"
#include "ui/Fonts.h"

#include <OvResources.h>

namespace hvr
{
namespace
{
constexpr juce::uint32 litColour = 0xffc69071;
}

// Asking for the layout creates a missing one inside the shared tree, so what the builder draws is
// stored with the settings.
HvrGadget::HvrGadget (State s)
    : Gadget2 (GadgetState (s.getTree())),
      state (s),
      tree (s.getTree()),
      headImage (juce::ImageCache::getFromMemory (OvResources::halvrichead_png, OvResources::halvrichead_pngSize)),
      builder (s.getSignatureLayout()),
      targetWidget (s)
{
    setBodyWidth (500);
    setBodyHeight (400);
    setHeadVisible (true);
    setColours (juce::Colour (0xfff3e9c9), juce::Colour (litColour));
    setFrameColour (juce::Colour (0xff111111));
    head.setImage (&headImage);

    applyButton.text = "Apply";
    applyButton.onClick = [this]
    {
        // The local copy keeps the function alive even if the call replaces or clears onApply.
        if (auto apply = onApply)
            apply();
    };
    applySoundButton.text = "Apply Sound";
    applySoundButton.latching = 1;
    applySoundButton.onColour = juce::Colour (litColour);
    // Flips the stored value, not the button's; the listener then sets the button to match.
    applySoundButton.onClick = [this] { state.setApplyPitchShift (! state.getApplyPitchShift()); };

    addAndMakeVisible (builder);
    addAndMakeVisible (applySoundButton);
    addAndMakeVisible (targetWidget);
    addAndMakeVisible (applyButton);
    refreshApplySound();
    tree.addListener (this);
    layoutContent();
}

HvrGadget::~HvrGadget()
{
    tree.removeListener (this);
}

void HvrGadget::refreshApplySound()
{
    applySoundButton.setOn (state.getApplyPitchShift());
}

void HvrGadget::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    if (changed == tree && property == ids::applyPitchShift)
        refreshApplySound();
}

void HvrGadget::paintBody (juce::Graphics& g)
{
    // Body coordinates: the options box under the builder.
    const auto r = body.getContentArea();
    g.setColour (juce::Colour (0xffdbbb99));
    // The box spans 280 to 360 below the top, around the sound switch at 320 to 350, and ends
    // level with the Apply button.
    g.fillRoundedRectangle (r.getX(), r.getY() + 280.0f, 140.0f, 80.0f, 5.0f);
}

void HvrGadget::paintOverlay (juce::Graphics& g)
{
    const auto r = getBodyInnerArea();
    g.setColour (getFrameColour());
    gfx::setFont (g, 25);
    g.drawText ("OPTIONS", juce::Rectangle<float> (r.getX() + 10.0f, r.getY() + 280.0f, 130.0f, 24.0f), juce::Justification::centredLeft, false);
}

void HvrGadget::layoutContent()
{
    const auto r = getBodyInnerArea().toNearestInt();
    // The height of 230 is what SignatureBuilder's two rows need: a toolbar of 80 starting at 150.
    builder.setBounds (r.getX(), r.getY() + 30, r.getWidth(), 230);
    applySoundButton.setBounds (r.getX() + 10, r.getY() + 320, 120, 30);
    // Starting 230 in from the right with a width of 220 leaves a margin of 10.
    targetWidget.setBounds (r.getRight() - 230, r.getY() + 280, 220, 25);
    applyButton.setBounds (r.getRight() - 230, r.getY() + 315, 220, 45);
}
} // namespace hvr
