#pragma once

#include "products/hvr/AccidentalModel.h"
#include "products/hvr/SlotWidget.h"

#include <array>

namespace hvr
{
/** The short treble staff on which the concert signature is drawn: the accidentals of the
    layout left to right, a drop target for the toolbar's chips, and a remove button per slot.
    Everything it shows comes from the layout tree. */
class SignatureView final : public juce::Component,
                            public juce::DragAndDropTarget,
                            private juce::ValueTree::Listener,
                            private juce::AsyncUpdater
{
public:
    explicit SignatureView (juce::ValueTree layoutTree);
    ~SignatureView() override;

    static constexpr int staffSpace = 12, lineThickness = 2, lineCount = 5, staffHeight = 48;
    static constexpr int clefX = 20, clefFontHeight = 96, clefRaise = 12, firstSlotX = 80;
    static constexpr int slotWidth = 24, slotPitch = 30;
    static constexpr juce::uint32 lineColour = 0xff111111;

    /** The y of the top line. */
    int staffTop() const { return (getHeight() - staffHeight) / 2; }
    /** The diatonic pitch a drop at this y picks (41 on the middle line, half a space a step). */
    int pitchAt (int y) const;

    /** Appends a slot and, while fewer than 16 are stored, its offset. */
    void addSlot (AccidentalType type, int diatonicPitch);
    /** Removes a slot and its offset; the widgets are rebuilt once the caller has returned. */
    void removeSlot (const SignatureSlot& slot);

    int getNumSlotWidgets() const { return slotWidgets.size(); }
    SlotWidget* getSlotWidget (int i) const { return slotWidgets[i]; }
    bool isPreviewOn() const noexcept { return previewOn; }
    int getPreviewPitch() const noexcept { return previewPitch; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    void addSlotWidget (const SignatureSlot& slot);
    void rebuildSlotWidgets();
    void showPreview (const SourceDetails& details);
    void hidePreview();
    void paintStaff (juce::Graphics& g) const;
    void paintAccidentals (juce::Graphics& g) const;
    void paintPreview (juce::Graphics& g) const;
    void drawGlyph (juce::Graphics& g, AccidentalType type, juce::Point<int> anchor) const;

    void handleAsyncUpdate() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;

    juce::ValueTree layout, signature;
    juce::OwnedArray<SlotWidget> slotWidgets;
    bool previewOn = false;
    AccidentalType previewType = Sharp;
    int previewPitch = 41;
    std::array<juce::Image, 5> glyphs;
    juce::Path clef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignatureView)
};
} // namespace hvr
