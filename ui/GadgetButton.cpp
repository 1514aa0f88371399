#include "ui/GadgetButton.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

#include <utility>

GadgetButton::GadgetButton()
{
    refreshFromTree();
}

GadgetButton::~GadgetButton()
{
    boundTree.removeListener (this);
}

void GadgetButton::setOn (bool shouldBeOn)
{
    on = shouldBeOn;
    repaint();
}

void GadgetButton::setCornersRounded (bool tl, bool tr, bool br, bool bl)
{
    topLeft = tl;
    topRight = tr;
    bottomRight = br;
    bottomLeft = bl;
}

void GadgetButton::bindTo (juce::ValueTree tree, const juce::Identifier& property, Setter newSetter, Getter newGetter)
{
    boundTree.removeListener (this);
    boundTree = std::move (tree);
    boundProperty = property;
    setter = std::move (newSetter);
    getter = std::move (newGetter);
    latching = 1;
    refreshFromTree();
    boundTree.addListener (this);
}

bool GadgetButton::readProperty() const
{
    return getter ? getter (boundTree, boundProperty) : (bool) boundTree.getProperty (boundProperty);
}

void GadgetButton::refreshFromTree()
{
    if (! boundTree.isValid())
        return;
    on = readProperty();
    repaint();
}

void GadgetButton::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == boundProperty)
        refreshFromTree();
}

void GadgetButton::clicked()
{
    // A copy: the handler may delete this button, and its own closure with it.
    if (auto click = onClick)
        click();
}

void GadgetButton::paint (juce::Graphics& g)
{
    auto body = colour, label = textColour;
    if (! active)
    {
        body = juce::Colour (0xff333333);
        label = juce::Colour (0xff666666);
    }
    else if (on)
    {
        body = onColour;
        label = juce::Colour (0xdd000000);
    }

    gfx::RaisedStyle style { body, cornerSize, topLeft, topRight, bottomLeft, bottomRight, active, std::nullopt };
    if (on)
        style.glow = onColour.withAlpha (0.2f);
    gfx::fillRaised (g, getLocalBounds().toFloat(), style);

    const auto w = getWidth(), h = getHeight();
    g.setColour (label);
    gfx::setFont (g, 15);
    g.drawText (text, juce::Rectangle<int> (1, 0, std::max (w - 2, 0), std::max (h - 2, 0)), juce::Justification::centred, true);

    paintOverlay (g);
    if (onPaint)
        onPaint (g);
}

void GadgetButton::mouseDown (const juce::MouseEvent&)
{
    if (! active)
        return;
    if (onMouseDown)
    {
        onMouseDown();
        return;
    }
    if (! boundTree.isValid())
    {
        on = true;
        pressLit = true;
        repaint();
        if (firesOnPress)
            clicked();
        return;
    }
    // A bound button only writes the property; its light follows through the listener, and a
    // listener may delete this button, so nothing of it is touched after the write.
    repaint();
    auto tree = boundTree;
    const auto property = boundProperty;
    if (setter && getter)
    {
        const auto set = setter;
        set (tree, property, ! getter (tree, property));
    }
    else
    {
        tree.setProperty (property, ! (bool) tree.getProperty (property), nullptr);
    }
}

void GadgetButton::mouseUp (const juce::MouseEvent& e)
{
    // A button made inactive since its press (often by its own click) fires no more, but the light
    // of the press still goes out: left on, it would show pressed once the button is active again.
    const bool litByPress = std::exchange (pressLit, false);
    if (latching == 1 || ! (active || litByPress))
        return;
    if (active && ! firesOnPress && getLocalBounds().contains (e.getPosition()))
    {
        const SafePointer<GadgetButton> alive (this);
        clicked();
        if (alive == nullptr)
            return;
    }
    on = false;
    repaint();
}
