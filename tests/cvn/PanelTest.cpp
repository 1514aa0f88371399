// The harp panel and its drawer through the window: pedal sliders by press and drag, the
// diagram view, undo and redo keys, the glissando buttons, the drawer's choices and toggles, and
// snapshots of both.
#include "CvnPanelFixture.h"
#include "WindowSnapshot.h"

#include "products/cvn/CvnPedalDiagram.h"

namespace
{
class CvnPanel : public ov::test::CvnPanelFixture
{
protected:
    // The result of getSlider is dereferenced at once, so the letter has to be one the pedalboard
    // knows.
    cvn::CvnPedalboardSlider& slider (const char* letter) { return *panel->getBody().getPedalboard().getSlider (letter); }

    /** Counts the writes of one property of the state. */
    struct WriteCounter : juce::ValueTree::Listener
    {
        // A ValueTree copy shares its data with the original, but listeners belong to the copy
        // they were added to, so the counter keeps its own tree for as long as it listens. Setting
        // a property to the value it already has sends no message and is not counted.
        WriteCounter (juce::ValueTree t, juce::Identifier p) : tree (std::move (t)), property (std::move (p)) { tree.addListener (this); }
        ~WriteCounter() override { tree.removeListener (this); }
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override { count += changed == property ? 1 : 0; }
        juce::ValueTree tree;
        juce::Identifier property;
        int count = 0;
    };

    // At scale 1 one image pixel is one component pixel, so tests can use the component's own
    // coordinates.
    juce::Image render (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }
};
} // namespace

TEST_F (CvnPanel, APressInASliderThirdSetsThatPedal)
{
    // The cases below depend on this height. A third of 70 is a little over 23, so 0 to 22 is
    // flat, 23 to 45 natural and 46 to 69 sharp; the cases press on both sides of each border.
    ASSERT_EQ (slider ("D").getHeight(), 70);
    struct Case
    {
        int y;
        const char* expected;
    };
    for (const auto& c : { Case { 0, "b------" }, Case { 22, "b------" }, Case { 23, "-------" }, Case { 45, "-------" },
                           Case { 46, "#------" }, Case { 69, "#------" } })
    {
        press (slider ("D"), { 10, c.y });
        release (slider ("D"), { 10, c.y });
        EXPECT_EQ (pedaling(), c.expected) << c.y;
    }
    // D is still sharp from the last case, so the result also shows that setting one pedal leaves
    // the others as they were.
    press (slider ("A"), { 10, 5 });
    release (slider ("A"), { 10, 5 });
    EXPECT_EQ (pedaling(), "#-----b");
}

TEST_F (CvnPanel, ADragAcrossASliderWritesOncePerChange)
{
    WriteCounter writes (state, cvn::ids::pedaling);
    auto& b = slider ("B");
    // A release with no press before it and a press on the position already set must both leave
    // the state alone.
    release (b, { 10, 35 });
    press (b, { 10, 35 });
    EXPECT_EQ (writes.count, 0) << "natural already";
    // The pointer moves from 35 up to 2 in steps of 3. It leaves the natural third once, between
    // 23 and 20, so a dozen moves give one write.
    for (int y = 35; y >= 0; y -= 3)
        send (b, { 10, y }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (b.getPosition(), cvn::pedalFlat);
    EXPECT_EQ (writes.count, 1);
    // Going down from 0 to 69 crosses two borders, flat to natural and natural to sharp, which
    // brings the count from 1 to 3.
    for (int y = 0; y < 70; y += 3)
        send (b, { 10, y }, juce::ModifierKeys::leftButtonModifier);
    release (b, { 10, 69 });
    EXPECT_EQ (writes.count, 3);
    EXPECT_EQ (pedaling(), "--#----");
}

TEST_F (CvnPanel, AnOutsideChangeMovesTheSliders)
{
    state.setProperty (cvn::ids::pedaling, "#b-#b-#", nullptr);
    EXPECT_EQ (slider ("D").getPosition(), cvn::pedalSharp);
    EXPECT_EQ (slider ("C").getPosition(), cvn::pedalFlat);
    EXPECT_EQ (slider ("B").getPosition(), cvn::pedalNatural);
    // The text has the right length of seven, so it is its letters that make it unusable. D was
    // sharp before and goes back to natural instead of keeping its old position.
    state.setProperty (cvn::ids::pedaling, "rubbish", nullptr);
    EXPECT_EQ (slider ("D").getPosition(), cvn::pedalNatural);
}

TEST_F (CvnPanel, TheAllNaturalDiagramShowsSevenMarkersOnTheLineAndTheDivider)
{
    auto& view = panel->getBody().getDiagram();
    // The pixel positions below hold only for this size.
    ASSERT_EQ (view.getBounds(), juce::Rectangle<int> (140, 206, 100, 50));
    const auto image = render (view);
    // left 13, top 12: markers 3 px wide from top + 8.5, the divider after the third pedal.
    const auto dark = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness() < 0.5f; };
    for (int i = 0; i < 7; ++i)
    {
        // Each pedal has a column 10 wide and the last four are moved 4 further right to leave
        // room for the divider. Adding 5 gives the middle: 18 for the first pedal, 38 for the
        // third and 52 for the fourth.
        const int x = 13 + 10 * i + (i >= 3 ? 4 : 0) + 5;
        EXPECT_TRUE (dark (x, 25)) << "marker " << i;
        EXPECT_FALSE (dark (x, 16)) << "nothing above the natural marker " << i;
        EXPECT_FALSE (dark (x, 32)) << "nothing below the natural marker " << i;
    }
    // The divider is one pixel wide on a half-pixel edge: two half-dark columns.
    EXPECT_LT (image.getPixelAt (44, 13).getBrightness(), 0.75f);
    EXPECT_LT (image.getPixelAt (45, 13).getBrightness(), 0.75f);
    // Column 40 lies left of the divider and must stay light, so the two darker columns are the
    // divider and not a shaded background.
    EXPECT_GT (image.getPixelAt (40, 13).getBrightness(), 0.9f);
    // With D flat the marker of the first column moves up: row 16, empty before, is now dark, and
    // row 28 is light.
    state.setProperty (cvn::ids::pedaling, "b------", nullptr);
    const auto flat = render (view);
    EXPECT_LT (flat.getPixelAt (18, 16).getBrightness(), 0.5f);
    EXPECT_GT (flat.getPixelAt (18, 28).getBrightness(), 0.5f);
}

TEST_F (CvnPanel, CtrlZAndCtrlYReachTheProductOnlyWithFocus)
{
    int undos = 0, redos = 0;
    panel->onUndo = [&] { ++undos; };
    panel->onRedo = [&] { ++redos; };
    // The editor gets a window of its own that takes the keyboard focus, so the keys sent there
    // must not reach the panel's callbacks.
    juce::TextEditor elsewhere;
    elsewhere.setBounds (10, 10, 100, 30);
    elsewhere.addToDesktop (0);
    elsewhere.setVisible (true);
    elsewhere.grabKeyboardFocus();
    const juce::KeyPress ctrlZ ('z', juce::ModifierKeys::ctrlModifier, 0), ctrlY ('y', juce::ModifierKeys::ctrlModifier, 0);
    elsewhere.getPeer()->handleKeyPress (ctrlZ);
    elsewhere.getPeer()->handleKeyPress (ctrlY);
    EXPECT_EQ (undos + redos, 0);

    panel->grabKeyboardFocus();
    // The focus may arrive later than the request for it, so the keys are sent only once the panel
    // really has it.
    ASSERT_TRUE (ov::test::waitForFocus (*panel));
    panel->getPeer()->handleKeyPress (ctrlZ);
    panel->getPeer()->handleKeyPress (ctrlY);
    panel->getPeer()->handleKeyPress (ctrlY);
    EXPECT_EQ (undos, 1);
    EXPECT_EQ (redos, 2);
    // Returning false lets the key go on to other handlers when nobody is listening for undo.
    panel->onUndo = nullptr;
    EXPECT_FALSE (panel->keyPressed (ctrlZ)) << "not consumed without a callback";
}

TEST_F (CvnPanel, TheGlissandoButtonsWriteSpellAndRunTheCallbacks)
{
    auto& body = panel->getBody();
    EXPECT_TRUE (body.getWrittenOutButton().on) << "written out by default";
    // One click must change both the stored value and the button's own lit state.
    click (body.getWrittenOutButton());
    EXPECT_FALSE ((bool) state[cvn::ids::spell]);
    EXPECT_FALSE (body.getWrittenOutButton().on);
    int applies = 0, inserts = 0;
    panel->onApply = [&] { ++applies; };
    panel->onInsertDiagram = [&] { ++inserts; };
    click (body.getApplyButton());
    click (body.getInsertDiagramButton());
    EXPECT_EQ (applies, 1);
    EXPECT_EQ (inserts, 1);
}

TEST_F (CvnPanel, TheDrawerOpensFromOptionsWithItsDefaults)
{
    click (panel->getBody().getOptionsButton());
    // An open flag alone is not enough: the test waits until the drawer fills its view port, so
    // that the clicks below meet the controls in their final places.
    ASSERT_TRUE (ov::test::runUntil ([this]
    {
        auto* port = panel->getDrawerViewPort();
        return panel->isDrawerOpen() && port->drawer.getBounds() == port->getLocalBounds();
    }));
    auto& drawer = panel->getDrawer();
    struct Case
    {
        const char* label;
        bool lit;
    };
    for (const auto& c : { Case { "Gliss.", false }, Case { "Add Beams", true }, Case { "Keep Head", false }, Case { "Slur", true },
                           Case { "Write Playback", true } })
    {
        // A label that matches no toggle gives a null pointer, so the test stops here before
        // reading through it.
        ASSERT_NE (drawer.getToggle (c.label), nullptr) << c.label;
        EXPECT_EQ (drawer.getToggle (c.label)->on, c.lit) << c.label;
    }
    click (*drawer.getToggle ("Add Beams"));
    // A missing property also reads as false, so the check that it exists is what proves that the
    // click wrote a value.
    EXPECT_TRUE (state.hasProperty (cvn::ids::nonWrittenAddBeams));
    EXPECT_FALSE ((bool) state[cvn::ids::nonWrittenAddBeams]);

    auto& beams = drawer.getBeamsWidget();
    // Segments count from 0 and begin at two beams, so index 2 means four beams and index 0 writes
    // "Beams2".
    EXPECT_TRUE (beams.getSegment (2).on) << "four beams by default";
    click (beams.getSegment (0));
    EXPECT_EQ (state[cvn::ids::beams].toString(), "Beams2");
    EXPECT_TRUE (beams.getSegment (0).on);
    EXPECT_FALSE (beams.getSegment (2).on);

    auto& lines = drawer.getLineTypeWidget();
    EXPECT_TRUE (lines.getSegment (0).on);
    // The value is set from outside first and then by a click, so the widget is checked both as a
    // reader and as a writer of the state.
    state.setProperty (cvn::ids::lineType, "Gliss", nullptr);
    EXPECT_TRUE (lines.getSegment (2).on);
    EXPECT_FALSE (lines.getSegment (0).on);
    click (lines.getSegment (1));
    EXPECT_EQ (state[cvn::ids::lineType].toString(), "Wavy");
}

TEST_F (CvnPanel, BeamSegmentsDrawTheirCounts)
{
    const auto five = cvn::CvnBeamsWidget::beamRects (5, 25);
    ASSERT_EQ (five.size(), 5u);
    for (size_t i = 0; i < five.size(); ++i)
    {
        // The tops of the five beams are 5, 9.75, 14.5, 19.25 and 24, so each beam of height 3
        // leaves a gap of 1.75 to the next.
        EXPECT_FLOAT_EQ (five[i].getY(), 5.0f + 4.75f * (float) i);
        EXPECT_FLOAT_EQ (five[i].getHeight(), 3.0f);
        EXPECT_FLOAT_EQ (five[i].getX(), 7.0f);
    }
    const auto two = cvn::CvnBeamsWidget::beamRects (2, 25);
    ASSERT_EQ (two.size(), 2u);
    // Two beams are drawn thicker, 4 instead of 3, and the second one starts at 11.
    EXPECT_FLOAT_EQ (two[1].getY(), 11.0f);
    EXPECT_FLOAT_EQ (two[1].getHeight(), 4.0f);
}

TEST_F (CvnPanel, SnapshotsOfThePanelAndTheDrawer)
{
    state.setProperty (cvn::ids::pedaling, "--bb--b", nullptr);
    ov::test::writeSnapshot (render (*panel), "widgets_corvane_panel.png");
    click (panel->getBody().getOptionsButton());
    ASSERT_TRUE (ov::test::runUntil ([this]
    {
        auto* port = panel->getDrawerViewPort();
        return panel->isDrawerOpen() && port->drawer.getBounds() == port->getLocalBounds();
    }));
    auto* port = panel->getDrawerViewPort();
    ov::test::writeSnapshot (ov::test::snapshotSideBySide (*panel, *port), "widgets_corvane_drawer.png");
    // Both edges are measured on the screen, since the two components have different parents. The
    // drawer must end exactly where the panel's body begins, on its left side.
    EXPECT_EQ (port->getScreenBounds().getRight(), panel->getScreenX() + panel->getBodyBounds().getX());
}
