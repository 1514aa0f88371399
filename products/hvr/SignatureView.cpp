/*
 * Draws a signature on a short staff and edits it by drag and drop. An edit changes only the
 * layout tree; the tree's callbacks then repaint, or queue a rebuild of the widgets when slots
 * come or go. Slots, widgets and stored offsets are matched by index, so a slot and its offset
 * have to be added and removed together. Offsets count 16 to a diatonic step from the middle line,
 * pitch 41, and a step is 6 pixels high.
 */
#include "products/hvr/SignatureView.h"

#include "products/hvr/AccidentalGlyphs.h"
#include "products/hvr/Dys.h"
#include "products/hvr/HvrIds.h"
#include "products/hvr/HvrState.h"

namespace hvr
{
namespace
{
std::optional<AccidentalType> typeNamedBy (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (! details.description.isString())
        return std::nullopt;
    return accidentalTypeFromString (details.description.toString());
}
} // namespace

// layout is declared before signature, so signatureOf reads the member after the tree has been
// moved into it; the order of the two declarations matters.
SignatureView::SignatureView (juce::ValueTree layoutTree)
    : layout (std::move (layoutTree)), signature (signatureOf (layout)), clef (trebleClefOutline ((float) clefFontHeight))
{
    for (int t = Flat; t <= Natural; ++t)
        glyphs[(size_t) t] = renderAccidentalGlyph (t, glyphHeightForSpace (staffSpace));
    layoutSlots (layout);
    // The layout's listeners hear every change below it, the signature's too.
    layout.addListener (this);
    rebuildSlotWidgets();
}

SignatureView::~SignatureView()
{
    // Removed first, so that no tree change can queue another update after the pending one is
    // cancelled.
    layout.removeListener (this);
    cancelPendingUpdate();
}

// The middle line lies at staffTop() + 24. In a view 100 high that is 50, so y = 38 gives 12 / 6 =
// 2 steps and pitch 43. Nothing limits the result to the staff.
int SignatureView::pitchAt (int y) const
{
    return (int) std::nearbyint ((double) (staffTop() + staffHeight / 2 - y) / 6.0) + 41;
}

void SignatureView::addSlot (AccidentalType type, int diatonicPitch)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto slots = slotListOf (signature);
    // The callback this fires only queues the rebuild, so the offset below is stored before the
    // new widget is made.
    slots.appendChild (SignatureSlot::create (slots.getNumChildren(), type, diatonicPitch).getTree(), nullptr);
    auto offsets = Dys::of (layout);
    // Pitch 43 is stored as 32. Once the offsets are full, append refuses and the slot goes
    // without one.
    if (offsets.append ((diatonicPitch - 41) * 16))
        offsets.writeTo (layout);
}

void SignatureView::removeSlot (const SignatureSlot& slot)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto slots = slotListOf (signature);
    // Looked up before the removal, as the offset to erase has the same index. indexOf matches the
    // very same tree, not equal content; a slot that is not in the list gives -1 and nothing
    // changes.
    const int index = slots.indexOf (slot.getTree());
    slots.removeChild (slot.getTree(), nullptr);
    auto offsets = Dys::of (layout);
    if (index >= 0 && (size_t) index < offsets.size())
    {
        offsets.erase ((size_t) index);
        offsets.writeTo (layout);
    }
}

void SignatureView::addSlotWidget (const SignatureSlot& slot)
{
    auto* widget = slotWidgets.add (std::make_unique<SlotWidget> (slot));
    widget->onRemove = [this] (SignatureSlot s) { removeSlot (s); };
    addAndMakeVisible (widget);
}

void SignatureView::rebuildSlotWidgets()
{
    slotWidgets.clear();
    for (const auto& slot : slotListOf (signature))
        addSlotWidget (SignatureSlot (slot));
    // New widgets have no bounds until this runs, and paintAccidentals takes each glyph's x from
    // its widget.
    resized();
    repaint();
}

void SignatureView::handleAsyncUpdate()
{
    rebuildSlotWidgets();
}

void SignatureView::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    repaint();
}

// A removal comes from inside a slot widget's own button: the widgets are rebuilt after it returns.
void SignatureView::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { triggerAsyncUpdate(); }
void SignatureView::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { triggerAsyncUpdate(); }

void SignatureView::resized()
{
    for (int i = 0; i < slotWidgets.size(); ++i)
        slotWidgets[i]->setBounds (firstSlotX + slotPitch * i, staffTop() - 2 * staffSpace, slotWidth, staffHeight + 4 * staffSpace);
}

void SignatureView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffff));
    g.setColour (juce::Colour (0xff000000));
    g.drawRect (getLocalBounds(), 1);
    paintStaff (g);
    paintAccidentals (g);
    if (previewOn)
        paintPreview (g);
}

void SignatureView::paintStaff (juce::Graphics& g) const
{
    const int top = staffTop();
    g.setColour (juce::Colour (lineColour));
    for (int i = 0; i < lineCount; ++i)
        g.fillRect (1, top + staffSpace * i - 1, getWidth() - 2, lineThickness);
    // The clef's box is centred on the middle line.
    const auto box = clef.getBounds();
    // top + 36 less the raise of 12 is top + 24, the middle line; subtracting the centre of the
    // path's own box puts that centre there.
    const float baseline = (float) (top + 36) - (box.getHeight() * 0.5f + box.getY()) - (float) clefRaise;
    g.fillPath (clef, juce::AffineTransform::translation ((float) clefX, baseline));
}

void SignatureView::drawGlyph (juce::Graphics& g, AccidentalType type, juce::Point<int> anchor) const
{
    const auto& image = glyphs[(size_t) type];
    if (! image.isValid())
        return;
    const auto corner = placeAccidentalGlyph (type, anchor, image);
    g.drawImageAt (image, corner.x, corner.y);
}

void SignatureView::paintAccidentals (juce::Graphics& g) const
{
    const auto slots = signature.getChildWithName (ids::SLOT_LIST);
    const auto offsets = Dys::of (layout);
    // The two counts can differ between a tree change and the queued rebuild; a paint in between
    // must not index past the end of either.
    const int shown = std::min (slots.getNumChildren(), slotWidgets.size());
    g.setOpacity (1.0f);
    for (int i = 0; i < shown; ++i)
    {
        const auto* widget = slotWidgets[i];
        const juce::Point<int> anchor (widget->getX() + widget->getWidth() / 2, staffTop() + 24 - offsets.at ((size_t) i) * staffSpace / 32);
        drawGlyph (g, SignatureSlot (slots.getChild (i)).getType(), anchor);
    }
}

void SignatureView::paintPreview (juce::Graphics& g) const
{
    const int x = firstSlotX + slotPitch * slotWidgets.size() + staffSpace;
    const int y = staffTop() + 24 - staffSpace * ((previewPitch - 41) * 16) / 32;
    g.setColour (juce::Colour (0xffff0000).withAlpha (0.25f));
    g.fillEllipse ((float) (x - 8), (float) (y - 8), 16.0f, 16.0f);
    // Set after the colour, whose alpha of 0.25 would otherwise apply to the glyph too.
    g.setOpacity (0.55f);
    drawGlyph (g, previewType, { x, y });
    g.setOpacity (1.0f);
}

bool SignatureView::isInterestedInDragSource (const SourceDetails& details)
{
    return typeNamedBy (details).has_value();
}

void SignatureView::showPreview (const SourceDetails& details)
{
    const auto type = typeNamedBy (details);
    if (! type)
        return hidePreview();
    previewType = *type;
    previewPitch = pitchAt (details.localPosition.y);
    previewOn = true;
    repaint();
}

void SignatureView::hidePreview()
{
    if (! previewOn)
        return;
    previewOn = false;
    repaint();
}

void SignatureView::itemDragEnter (const SourceDetails& details) { showPreview (details); }
void SignatureView::itemDragMove (const SourceDetails& details) { showPreview (details); }
void SignatureView::itemDragExit (const SourceDetails&) { hidePreview(); }

void SignatureView::itemDropped (const SourceDetails& details)
{
    // itemDragExit may not follow a drop, so the preview is cleared here.
    hidePreview();
    if (const auto type = typeNamedBy (details))
        addSlot (*type, pitchAt (details.localPosition.y));
}
} // namespace hvr
