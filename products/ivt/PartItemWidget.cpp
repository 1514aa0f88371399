/*
 * Shows one part of the list and lets the user tick it or open its files. The row holds no copy of
 * the part's status: ticks are written to the item, and changes in the item's tree come back
 * through the listener to refresh, which sets the box, light and buttons again. SIB sends a
 * request to the host, while PDF opens the file through the path opener.
 */
#include "products/ivt/PartItemWidget.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace ivt
{
namespace
{
/** Each channel moved toward white as the hover look asks: 255 - (255 - c) / 1.4. */
juce::Colour hoverBrighter (juce::Colour c)
{
    // Dividing the distance to white keeps the result in range: 0 becomes 73, 102 becomes 146, 204
    // becomes 219, and 255 stays 255.
    const auto lift = [] (juce::uint8 channel) { return (juce::uint8) juce::roundToInt (255.0 - (255.0 - channel) / 1.4); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}
} // namespace

PartItemWidget::PartItemWidget (ScoreState::PartItem partItem, IProductActionSender& actionSender, PathOpener opener)
    : item (std::move (partItem)), listenedTree (item.getTree()), sender (actionSender), pathOpener (std::move (opener))
{
    checkBox.checkColour = juce::Colour (0xff111111);
    checkBox.onChange = [this] (ui::CheckBox::State state) { item.setSelected (state == ui::CheckBox::Ticked); };
    led.customColour = juce::Colour (0xff00dd37);
    sibButton.text = "SIB";
    sibButton.onClick = [this] { openPart(); };
    pdfButton.text = "PDF";
    pdfButton.onClick = [this] { PartFiles::openPdf (pathOpener, item.getPdfFile()); };
    for (auto* c : std::initializer_list<juce::Component*> { &checkBox, &led, &sibButton, &pdfButton })
        addAndMakeVisible (c);
    listenedTree.addListener (this);
    refresh();
}

PartItemWidget::~PartItemWidget()
{
    listenedTree.removeListener (this);
}

void PartItemWidget::openPart()
{
    // The object is reference counted and is owned by the var made from it below, so it needs no
    // delete.
    auto* payload = new juce::DynamicObject();
    // The host is given the part's own index, not the row's position, since indices may have gaps.
    payload->setProperty (ids::partIndex, item.getPartIndex());
    payload->setProperty ("mode", "Sib");
    openPartAction.setArgs (juce::var (payload));
    sender.sendAction (openPartAction, false);
}

void PartItemWidget::refresh()
{
    JUCE_ASSERT_MESSAGE_THREAD
    led.setBlinking (false);
    static constexpr int lightOf[] = { 0, 2, 1 }; // Pending off, InProgress yellow, Finished green
    // A failure wins over the status, so a failed part shows light 3 even when it is Finished. The
    // table is indexed by the enum's value and must follow its order.
    led.setState (item.hasFailed() ? 3 : lightOf[static_cast<int> (item.getStatus())]);
    checkBox.setState (item.isSelected() ? ui::CheckBox::Ticked : ui::CheckBox::Unticked);
    // Both files are looked up on disk now; one that appears later enables its button at the next
    // refresh.
    sibButton.active = PartFiles::isExistingFile (item.getSibFile());
    pdfButton.active = PartFiles::isExistingPdf (item.getPdfFile());
    for (auto* c : std::initializer_list<juce::Component*> { &checkBox, &led, &sibButton, &pdfButton, this })
        c->repaint();
}

juce::Rectangle<int> PartItemWidget::getNameArea() const
{
    // Starts 5 px after the light, which ends at 40, and stops 5 px before the right edge. SIB and
    // PDF lie on top of it and take their own clicks.
    return { 45, 5, std::max (0, getWidth() - 50), std::max (0, getHeight() - 10) };
}

juce::Colour PartItemWidget::getRowColour() const
{
    const juce::Colour base (item.isSelected() ? tickedColour : untickedColour);
    return hovered ? hoverBrighter (base) : base;
}

void PartItemWidget::resized()
{
    const int w = getWidth(), h = getHeight();
    // In a row 25 px high, integer division puts the box at y = 6 and the light at y = 2, and the
    // buttons are 15 px high.
    checkBox.setBounds (4, (h - 12) / 2, 12, 12);
    led.setBounds (20, (h - 20) / 2, 20, 20);
    sibButton.setBounds (w - 115, 5, 40, h - 10);
    pdfButton.setBounds (w - 70, 5, 40, h - 10);
}

void PartItemWidget::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.fillAll (getRowColour());
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (2.0f, 2.0f, bounds.getWidth() - 4.0f, 1.0f, 1.0f);
    g.setColour (juce::Colour (0xff333333));
    g.drawRect (getLocalBounds(), 1);
    gfx::setFont (g, 0);
    g.drawText (item.getName(), getNameArea(), juce::Justification::centredLeft, true);
}

void PartItemWidget::mouseDown (const juce::MouseEvent& e)
{
    if (getNameArea().contains (e.getPosition()))
        checkBox.toggle();
}

void PartItemWidget::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void PartItemWidget::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void PartItemWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Other properties are passed over, so a change of name alone does not redraw the row.
    if (property == ids::selected || property == ids::exportStatus || property == ids::failed || property == ids::sibFile)
        refresh();
}
} // namespace ivt
