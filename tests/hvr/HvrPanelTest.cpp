// The maqam panel on the desktop over a state tree: the builder's drops, removals and drag by
// mouse through the window's peer, the apply options, and a snapshot of the panel.
#include "PeerMouse.h"
#include "TestSupport.h"

#include "products/hvr/Dys.h"
#include "products/hvr/HvrGadget.h"
#include "products/hvr/HvrIds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hvr;

namespace
{
// Drives the panel as a user would and checks the state tree behind it. The gadget is built over a
// handle to the fixture's tree, so a click or drop can be verified by reading the tree directly.
// Tree changes are visible at once, but the slot widgets are rebuilt later, so a test calls
// settle() before it counts or fetches widgets. Mouse input goes through the window's peer, which
// is why the panel must be on the desktop and visible.
class HvrPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here also skips the test body, but TearDown still runs; resetting the empty panel
        // pointer does nothing.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        // The window system's own pointer starts at the screen's centre, which the panel covers on
        // a screen up to about 1400 pixels wide: the panel would then get an enter and a move from
        // it, with no button held, in the middle of a drag sent through its peer, ending the drag
        // there. Moved to the corner before the panel shows, it stays out of the panel.
        juce::Desktop::setMousePosition ({ 0, 0 });
        // State is a handle on the same tree, so the panel's writes appear in the fixture's tree
        // and the other way round.
        panel = std::make_unique<HvrGadget> (State (tree));
        panel->addToDesktop (0);
        panel->setTopLeftPosition (200, 80);
        panel->setVisible (true);
        // The mouse is shared by every test: no button stays held from an earlier one.
        ov::test::sendMouseAt (*panel, { 1, 1 }, {});
    }

    void TearDown() override { panel.reset(); }

    SignatureView& view() { return panel->getBuilder().getView(); }
    // Fetches the layout on each call, so the tests read its present content.
    juce::ValueTree layout() { return State (tree).getSignatureLayout(); }

    /** "Type Letter sortOrder" of every slot, and the offsets. */
    juce::String signature()
    {
        // An empty signature gives " / ", since both the slot list and the offsets are then empty.
        juce::StringArray found;
        for (const auto& t : layoutSlots (layout()))
        {
            const SignatureSlot slot (t);
            found.add (slot.getTypeText() + " " + slot.getLetter() + " " + juce::String (slot.getSortOrder()));
        }
        return found.joinIntoString (", ") + " / " + layout()[ids::DYS].toString();
    }

    // Makes the details of a drag hovering over the view. The middle line lies 24 pixels below the
    // staff's top, and screen y grows downwards, so a height above that line is subtracted.
    juce::DragAndDropTarget::SourceDetails dragOf (const juce::var& description, int yAboveMiddle)
    {
        // The first chip merely serves as the source component; the description decides which
        // accidental is dragged.
        auto& chip = panel->getBuilder().getToolbar().getChip (0);
        return { description, &chip, { 200, view().staffTop() + 24 - yAboveMiddle } };
    }

    /** Lets the view rebuild its slot widgets, which it does after the change that asked for it. */
    void settle() { ov::test::runPostedMessages (2); }

    void click (juce::Component& c) { ov::test::clickThroughPeer (c); }

    // Declared before the panel, so the tree is destroyed after it.
    juce::ValueTree tree { ids::HVR_STATE };
    std::unique_ptr<HvrGadget> panel;
};
} // namespace

// One diatonic step is 6 pixels high. At 24 above, 24 / 6 = 4 steps lead from B to F with offset
// 64. Halves go to the even step: 3 pixels is 0.5 and stays on B, 9 pixels is 1.5 and becomes 2, a
// D with offset 32.
TEST_F (HvrPanel, DropHeightsPickTheLetterAndOffsetHalvesToEven)
{
    struct Case
    {
        int above;
        const char* expected;
    };
    const Case cases[] = { { 24, "Sharp F 0 / 64" }, { 0, "Sharp B 0 / 0" }, { 3, "Sharp B 0 / 0" }, { 9, "Sharp D 0 / 32" }, { -6, "Sharp A 0 / -16" } };
    for (const auto& c : cases)
    {
        // Slots and offsets are stored apart, so both are cleared; otherwise the sort order and
        // the offsets would carry on from the previous case.
        layoutSlots (layout()).removeAllChildren (nullptr);
        layout().setProperty (ids::DYS, "", nullptr);
        view().itemDropped (dragOf ("Sharp", c.above));
        EXPECT_EQ (signature(), c.expected) << c.above << " pixels above the middle line";
        EXPECT_FALSE (view().isPreviewOn());
    }
}

// Accidental names must match exactly: a lower-case name, a number and an unknown word are all
// turned down, at the interest check as well as on enter and drop.
TEST_F (HvrPanel, ADragThatIsNoAccidentalIsRefused)
{
    for (const auto& description : { juce::var ("sharp"), juce::var (3), juce::var ("Hello") })
    {
        EXPECT_FALSE (view().isInterestedInDragSource (dragOf (description, 0)));
        view().itemDragEnter (dragOf (description, 0));
        EXPECT_FALSE (view().isPreviewOn());
        // The drop is sent although the view declared no interest, to show that the handler itself
        // also ignores such a description.
        view().itemDropped (dragOf (description, 0));
    }
    EXPECT_EQ (signature(), " / ");
    // A valid name turns the preview on even without an enter before it. 12 pixels are two steps
    // above B, so the pitch is 41 + 2 = 43.
    view().itemDragMove (dragOf ("QuarterFlat", 12));
    EXPECT_TRUE (view().isPreviewOn());
    EXPECT_EQ (view().getPreviewPitch(), 43);
    view().itemDragExit (dragOf ("QuarterFlat", 12));
    EXPECT_FALSE (view().isPreviewOn());
}

// Offsets belong to slots by position, so removing the first slot turns 64,0,48 into 0,48. The
// sort orders stay 1 and 2 and are not renumbered, so they may have gaps.
TEST_F (HvrPanel, RemovingTheFirstOfThreeKeepsSortOrdersAndMovesOffsets)
{
    view().addSlot (Sharp, 45);
    view().addSlot (Flat, 41);
    view().addSlot (QuarterFlat, 44);
    // The widgets are built after the slots were added, so they have to be there before one is
    // asked for its slot.
    settle();
    ASSERT_EQ (view().getNumSlotWidgets(), 3);
    view().removeSlot (view().getSlotWidget (0)->getSlot());
    EXPECT_EQ (signature(), "Flat B 1, QuarterFlat E 2 / 0,48");
    settle();
    EXPECT_EQ (view().getNumSlotWidgets(), 2);
}

// The offsets stop at sixteen while the slot list goes on growing, so code that pairs the two must
// cope with a slot that has no offset.
TEST_F (HvrPanel, TheSeventeenthSlotHasNoOffset)
{
    for (int i = 0; i < 17; ++i)
        view().addSlot (Natural, 36 + (i % 7));
    EXPECT_EQ (layoutSlots (layout()).getNumChildren(), 17);
    EXPECT_EQ (Dys::of (layout()).size(), 16u);
    settle();
    EXPECT_EQ (view().getNumSlotWidgets(), 17);
}

// The remove button shows while the pointer is over its slot, so the test has to hover before it
// can click.
TEST_F (HvrPanel, ASlotIsRemovedFromItsOwnButtonByMouse)
{
    view().addSlot (Sharp, 45);
    view().addSlot (Flat, 41);
    settle();
    auto* first = view().getSlotWidget (0);
    ASSERT_NE (first, nullptr);
    ov::test::sendMouseAt (*first, { 12, 40 }, {});
    ASSERT_TRUE (first->getRemoveButton().isVisible()) << "hovering shows the remove button";
    ov::test::sendMouseAt (first->getRemoveButton(), { 8, 8 }, {});
    click (first->getRemoveButton());
    // The tree has already changed here, while the widgets still show the old signature.
    EXPECT_EQ (signature(), "Flat B 1 / 0");
    // After the rebuild the earlier widget pointer must not be used, so the remaining widget is
    // fetched again below.
    settle();
    ASSERT_EQ (view().getNumSlotWidgets(), 1);
    EXPECT_EQ (view().getSlotWidget (0)->getSlot().getTypeText(), "Flat");
}

// Sends a complete drag: press on the chip, moves with the button held, then release over the
// view. The top line is 24 pixels above the middle one, which is four steps, so the sharp lands on
// F with offset 64.
TEST_F (HvrPanel, AChipDraggedOntoTheTopLineAddsAnFSharp)
{
    auto& chip = panel->getBuilder().getToolbar().getChip (0);
    const auto target = view().getLocalBounds().getCentre().withY (view().staffTop());
    const auto start = chip.getLocalBounds().getCentre();
    // All events of the drag go to the chip, the component that was pressed, so the target is
    // converted into the chip's coordinates.
    ov::test::sendMouseAt (chip, start, juce::ModifierKeys::leftButtonModifier);
    for (int step = 1; step <= 10; ++step)
    {
        // Moves in tenths of the way; step 10 lands exactly on the target.
        const auto at = start + (chip.getLocalPoint (&view(), target) - start) * step / 10;
        ov::test::sendMouseAt (chip, at, juce::ModifierKeys::leftButtonModifier);
    }
    EXPECT_TRUE (view().isPreviewOn()) << "the drop preview follows the drag";
    // No modifiers means the button is up, which ends the drag and drops the chip.
    ov::test::sendMouseAt (chip, chip.getLocalPoint (&view(), target), {});
    EXPECT_EQ (signature(), "Sharp F 0 / 64");
    EXPECT_FALSE (view().isPreviewOn());
    settle();
    EXPECT_EQ (view().getNumSlotWidgets(), 1);
}

// The property is missing at first, which counts as on, so the first click has to write an
// explicit false.
TEST_F (HvrPanel, ApplySoundToggles)
{
    auto& sound = panel->getApplySoundButton();
    EXPECT_TRUE (sound.on) << "absent reads as on";
    click (sound);
    EXPECT_EQ (tree[ids::applyPitchShift], juce::var (false));
    EXPECT_FALSE (sound.on);
    click (sound);
    EXPECT_EQ (tree[ids::applyPitchShift], juce::var (true));
    EXPECT_TRUE (sound.on);
}

// The stored text must match exactly: the lower-case form does not count as selected staves. The
// two buttons work as one switch, so lighting one puts out the other.
TEST_F (HvrPanel, TheApplyTargetSwitchWritesItsTextForm)
{
    tree.setProperty (ids::applyTarget, "selectedstaves", nullptr);
    auto& widget = panel->getApplyTargetWidget();
    EXPECT_TRUE (widget.getAllStavesButton().on) << "an unknown text reads as all staves";
    EXPECT_FALSE (widget.getSelectedStavesButton().on);
    click (widget.getSelectedStavesButton());
    EXPECT_EQ (tree[ids::applyTarget].toString(), "SelectedStaves");
    EXPECT_FALSE (widget.getAllStavesButton().on);
    // Pressing the lit half must not toggle it off, or neither half would be lit.
    click (widget.getSelectedStavesButton());
    EXPECT_TRUE (widget.getSelectedStavesButton().on) << "pressing the lit half changes nothing";
    click (widget.getAllStavesButton());
    EXPECT_EQ (tree[ids::applyTarget].toString(), "AllStaves");
    EXPECT_TRUE (widget.getAllStavesButton().on);
    EXPECT_FALSE (widget.getSelectedStavesButton().on);
}

// The panel does not apply anything itself but calls onApply, once for each click.
TEST_F (HvrPanel, ApplyCallsTheProduct)
{
    int applied = 0;
    panel->onApply = [&applied] { ++applied; };
    click (panel->getApplyButton());
    EXPECT_EQ (applied, 1);
}

// Draws five slots and a drop preview into an image meant for the eye. The test itself checks just
// the width, which at scale 1 equals the panel's.
TEST_F (HvrPanel, SnapshotWithASignatureAndADropPreview)
{
    view().addSlot (QuarterFlat, 41);
    view().addSlot (Flat, 44);
    view().addSlot (QuarterSharp, 45);
    view().addSlot (Sharp, 42);
    view().addSlot (Natural, 40);
    settle();
    // 18 pixels are three steps above B, so the preview stands on E.
    view().itemDragMove (dragOf ("QuarterSharp", 18));
    const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f);
    ov::test::writeSnapshot (image, "widgets_halvric_panel.png");
    EXPECT_EQ (image.getWidth(), panel->getWidth());
}

// Other tests take chip 0 as the sharp, so the order matters beyond the look.
TEST_F (HvrPanel, TheToolbarOffersTheFiveAccidentalsInOrder)
{
    auto& toolbar = panel->getBuilder().getToolbar();
    const AccidentalType expected[] = { Sharp, Flat, QuarterSharp, QuarterFlat, Natural };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (toolbar.getChip (i).getType(), expected[i]);
        // Chips are 50 wide with a gap of 5, so their left edges are at 5, 60, 115, 170 and 225.
        EXPECT_EQ (toolbar.getChip (i).getBounds(), juce::Rectangle<int> (5 + 55 * (int) i, 15, 50, 50));
    }
}

TEST_F (HvrPanel, TheCloseCrossStandsOutFromItsTabHoveredOrNot)
{
    // Contrast as the web's accessibility guidelines define it: 3:1 is the least for a control's marks.
    const auto luminance = [] (juce::Colour c)
    {
        // Undoes the sRGB curve for one channel, scaled to 0 to 1; the weights below apply to
        // linear light.
        const auto linear = [] (juce::uint8 v) { const double s = v / 255.0; return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    };
    const auto close = panel->getCloseButtonBounds();
    for (const bool hovered : { false, true })
    {
        // The pointer is moved for both cases, since the hover state follows from where it stands.
        ov::test::sendMouseAt (*panel, hovered ? close.getCentre() : juce::Point<int> { 1, 1 }, {});
        // Pixels are read from this image at scale 1; the one at scale 4 is written out for
        // viewing.
        const auto tab = panel->createComponentSnapshot (close, true, 1.0f);
        ov::test::writeSnapshot (panel->createComponentSnapshot (close, true, 4.0f),
                                 juce::String ("widgets_halvric_close_") + (hovered ? "hovered" : "plain") + ".png");
        // The first point lies on the cross and the second beside it on the tab's fill.
        const auto cross = luminance (tab.getPixelAt (10, 10)), fill = luminance (tab.getPixelAt (3, 10));
        // The brighter value goes on top, so the check holds for a light cross on a dark tab and
        // for the reverse. Black on white would give 1.05 / 0.05 = 21.
        EXPECT_GE ((std::max (cross, fill) + 0.05) / (std::min (cross, fill) + 0.05), 3.0) << (hovered ? "hovered" : "not hovered");
    }
}
