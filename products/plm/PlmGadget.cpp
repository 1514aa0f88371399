#include "products/plm/PlmGadget.h"

#include "products/plm/LayoutScript.h"

#include "ui/Fonts.h"

namespace plm
{
namespace
{
constexpr juce::uint32 plmFrameColour = 0xff111111;
// Room kept on the right of the free strip above the editor for the title.
constexpr float plmTitleRoom = 100.0f;
} // namespace

PlmGadget::PlmGadget (juce::ValueTree stateTree, IPlmActionSender& actionSender)
    : Gadget2 (GadgetState (stateTree)), state (std::move (stateTree)), sender (actionSender)
{
    setBodyWidth (440);
    setBodyHeight (200);
    setHeadVisible (false);
    setColours (juce::Colour (0xfff5d362), juce::Colour (0xffff8d46));
    setFrameColour (juce::Colour (plmFrameColour));

    editor.onApply = [this] { apply(); };
    editor.onTextChange = [this] { forgetRefusalOnceFixed(); };
    addAndMakeVisible (editor);
    applyButton.text = "Apply";
    applyButton.onClick = [this] { apply(); };
    addAndMakeVisible (applyButton);
    layoutContent();
}

void PlmGadget::apply()
{
    errorText = sender.applyLayoutScript (editor.getText());
    errorIsTheScripts = errorText.isNotEmpty();
    repaint();
}

void PlmGadget::showMessage (const juce::String& text)
{
    errorText = text;
    errorIsTheScripts = false;
    repaint();
}

void PlmGadget::forgetRefusalOnceFixed()
{
    // A refusal names what is wrong with the text: once the text is otherwise, it no longer holds.
    // What the host left out of a layout stays true of the score until the next apply.
    if (errorIsTheScripts && parseLayoutScript (editor.getText())["error"].toString() != errorText)
        showMessage ({});
}

void PlmGadget::layoutContent()
{
    const auto inner = getBodyInnerArea().toNearestInt();
    editor.setBounds (inner.getX(), inner.getY() + 50, inner.getWidth(), std::max (0, inner.getHeight() - 90));
    applyButton.setBounds (editor.getX(), editor.getBottom(), editor.getWidth(), 40);
}

juce::Rectangle<float> PlmGadget::errorArea() const
{
    const auto inner = getBodyInnerArea();
    return { inner.getX(), inner.getY(), std::max (0.0f, inner.getWidth() - plmTitleRoom), 50.0f };
}

void PlmGadget::paintOverlay (juce::Graphics& g)
{
    g.setColour (getFrameColour());
    drawTitle (g, "PELMAR 2");
    if (errorText.isEmpty())
        return;
    gfx::setFont (g, 0);
    g.drawFittedText (errorText, errorArea().toNearestInt(), juce::Justification::centredLeft, 3, 1.0f);
}
} // namespace plm
