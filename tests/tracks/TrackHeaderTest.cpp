// Track headers driven by the mouse through a real desktop window: the height handle, solo,
// mute and the properties panel, and what each writes and sends.
#include "TracksFixture.h"
#include "WidgetTestHelpers.h"

#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/editor/tracks/TrackHeader.h"

namespace
{
using ov::test::TracksFixture;

// Each test acts on header components inside a window and reads the result back from the score,
// the components or the messages recorded in lumivar.product. show() has to run before header() or
// click(), because there is no area or window until then.
class Headers : public ::testing::Test, public TracksFixture
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    /** Shows the tracks area in a window; rows follow model changes as in the key editor. */
    void show (int width, int height)
    {
        build (width, height);
        // Set after build(), which makes a new area and would lose a callback set earlier. Without
        // it a dragged row would keep its old layout and dragHandle() would read stale heights.
        area->onLayoutChanged = [this] { layout(); };
        window = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (40, 40, width, height));
        window->addAndMakeVisible (*area);
    }

    lmv::TrackHeader& header (int index) { return *area->getHeadersArea().getHeader (index); }

    juce::Point<float> inWindow (juce::Component& c, juce::Point<int> local)
    {
        return window->getLocalPoint (&c, local).toFloat();
    }

    void click (juce::Component& c, juce::Point<int> local = { 5, 5 })
    {
        ov::test::clickOnScreen (*window, c.localPointToGlobal (local));
    }

    /** Presses the row's height handle and drags it by each distance in turn; gives the row's
        height after each step. */
    std::vector<int> dragHandle (int row, std::initializer_list<int> distances)
    {
        auto& handle = header (row).getHeightHandle();
        // Taken once, before the row changes: the handle moves with the row's bottom edge, so each
        // distance counts from this fixed window point and not from the step before.
        const auto press = inWindow (handle, { 50, 2 });
        ov::test::sendMouse (*window, press, true);
        std::vector<int> heights;
        for (int d : distances)
        {
            ov::test::sendMouse (*window, press.translated (0, (float) d), true);
            heights.push_back (area->getLayout().rows[(size_t) row].height);
        }
        // Releases where the last move ended, so letting go adds no further distance. The list
        // must hold at least one distance, or there is no last element to read.
        ov::test::sendMouse (*window, press.translated (0, (float) *std::prev (distances.end())), false);
        return heights;
    }

    juce::ValueTree metaDataOf (int staffId) { return lmv::Staff (score().findStaff (staffId)).getMetaData(); }

    // Destroyed before the area, which belongs to the base class, so the window never outlives the
    // component it shows.
    std::unique_ptr<ov::test::TestWindow> window;
};

// Heights round down to a multiple of 20 and stop at 120. From 120 the drag asks for 130, 145, 165
// and 155, which gives 120, 140, 160 and 140; the last distance is shorter than the one before, so
// the row shrinks again.
TEST_F (Headers, HeightHandleFixesTheRowInStepsOf20)
{
    addStaff (1);
    addStaff (2);
    show (600, 242); // both rows at the 120-pixel minimum
    EXPECT_EQ (dragHandle (0, { 10, 25, 45, 35 }), (std::vector<int> { 120, 140, 160, 140 }));
    EXPECT_EQ (metaDataOf (1)[lmv::sid::keyEditorHeightMode].toString(), "Fixed");
    EXPECT_EQ ((int) metaDataOf (1)[lmv::sid::keyEditorFixedHeight], 140);
    EXPECT_FALSE (metaDataOf (2).hasProperty (lmv::sid::keyEditorHeightMode));

    // Up by any amount stays at the minimum.
    EXPECT_EQ (dragHandle (0, { -50 }), (std::vector<int> { 120 }));
    EXPECT_EQ ((int) metaDataOf (1)[lmv::sid::keyEditorFixedHeight], 120);
}

// A one-pixel gap follows each row, so 600 / 3 - 1 = 199. One pixel of drag reaches 200, which is
// already a step: the drag starts from the height on screen, not from the 120-pixel minimum.
TEST_F (Headers, FirstDragOnASharedRowFixesIt)
{
    addStaff (1);
    addStaff (2);
    addStaff (3);
    show (600, 600); // three shared rows of 199
    ASSERT_EQ (area->getLayout().rows[0].height, 199);
    EXPECT_EQ (dragHandle (0, { 1 }), (std::vector<int> { 200 }));
    EXPECT_EQ ((int) metaDataOf (1)[lmv::sid::keyEditorFixedHeight], 200);
}

// The height is stored as fixedHeight on the track's own tree, where a staff row uses its
// metadata. 120 + 65 = 185 rounds down to 180, and the four-pixel handle then starts at 180 - 4 =
// 176.
TEST_F (Headers, AudioRowsKeepTheirHeightOnTheTrack)
{
    auto audio = addAudio ("Voice");
    audio.setProperty (lmv::sid::fixedHeight, 120, nullptr);
    show (600, 250);
    EXPECT_EQ (dragHandle (0, { 65 }), (std::vector<int> { 180 }));
    EXPECT_EQ ((int) audio[lmv::sid::fixedHeight], 180);
    EXPECT_EQ (header (0).getHeightHandle().getBounds(), juce::Rectangle<int> (0, 176, 100, 4));
}

TEST_F (Headers, HandleShowsTheVerticalResizeCursorWhileHovered)
{
    addStaff (1);
    show (600, 250);
    auto& handle = header (0).getHeightHandle();
    ov::test::sendMouse (*window, inWindow (handle, { 50, 2 }), false);
    EXPECT_EQ (handle.getMouseCursor(), lmv::makeToolCursor (lmv::verticalResizeCursor));
    ov::test::sendMouse (*window, inWindow (handle, { 50, -30 }), false);
    EXPECT_EQ (handle.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

// Each message holds the clicked staff's number, T or F for the new state, and the numbers of all
// staves in the score, not only the soloed ones.
TEST_F (Headers, SoloSendsTheStaffAndAllStaffNumbers)
{
    addStaff (1);
    addStaff (2);
    auto three = addStaff (3);
    show (600, 500);
    auto& solo = header (2).getControls().solo;
    click (solo);
    EXPECT_TRUE (three.isSolo());
    EXPECT_TRUE (solo.isOn());
    click (solo);
    EXPECT_FALSE (three.isSolo());
    EXPECT_EQ (lumivar.product.dataOf ("staffSolo"), juce::StringArray ("3;T;1,2,3", "3;F;1,2,3"));
}

// A half-muted staff leaves the button unlit, so the first click goes to muted and not to
// notMuted. The header is at index 0, but the messages start with 3, the staff's id.
TEST_F (Headers, MuteTogglesBetweenMutedAndNotMuted)
{
    auto staff = addStaff (3);
    staff.setMuteMode (lmv::MuteMode::halfMuted);
    show (600, 300);
    auto& mute = header (0).getControls().mute;
    EXPECT_FALSE (mute.isOn());
    click (mute);
    EXPECT_EQ (staff.getMuteMode(), lmv::MuteMode::muted);
    EXPECT_TRUE (mute.isOn());
    click (mute);
    EXPECT_EQ (staff.getMuteMode(), lmv::MuteMode::notMuted);
    EXPECT_EQ (lumivar.product.dataOf ("staffMute"), juce::StringArray ("3,M", "3,N"));

    // A mute made by the host lights the button too.
    staff.setMuteMode (lmv::MuteMode::muted);
    EXPECT_TRUE (mute.isOn());
}

// The clicks write to the audio track's tree and the host gets no message. The pixel check shows
// that the new state is also painted.
TEST_F (Headers, AudioSoloAndMuteStayInTheKit)
{
    auto audio = addAudio ("Voice");
    show (600, 300);
    auto& controls = header (0).getAudioHeader().getControls();
    click (controls.solo);
    click (controls.mute);
    EXPECT_TRUE ((bool) audio[lmv::sid::solo]);
    EXPECT_TRUE ((bool) audio[lmv::sid::mute]);
    EXPECT_TRUE (lumivar.product.sent.empty());
    const auto face = controls.solo.createComponentSnapshot (controls.solo.getLocalBounds()).getPixelAt (3, 10); // beside the caption
    EXPECT_TRUE (ov::test::coloursNear (face, juce::Colour (0xfff5f32f))) << face.toDisplayString (true);
}

// Return in the short-name field commits both fields. The score keeps the typed bar character, but
// the message writes it as %7C, since a plain one separates the fields there. staffIndex is the
// staff's id, 3, though its header is at index 1.
TEST_F (Headers, ReturnInThePanelRenamesTheStaffAndTellsTheHost)
{
    addStaff (1);
    auto staff = addStaff (3);
    show (600, 300);
    auto& controls = header (1).getControls();
    click (controls.label);
    ASSERT_TRUE (controls.panel.isVisible());
    EXPECT_EQ (controls.panel.getBounds(), juce::Rectangle<int> (5, 0, 60, 78));
    controls.panel.getNameEditor().setText ("Oboe 2|a", false);
    controls.panel.getShortNameEditor().setText ("Ob.", false);
    controls.panel.getShortNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (ov::test::runPostedMessages (2)); // the editor reports Return through its message queue

    EXPECT_FALSE (controls.panel.isVisible());
    EXPECT_EQ (staff.getName(), "Oboe 2|a");
    EXPECT_EQ (staff.getShortName(), "Ob.");
    EXPECT_EQ (lumivar.product.dataOf ("setTrackProps"), juce::StringArray ("staffIndex:3|name:Oboe 2%7Ca|shortName:Ob."));
}

TEST_F (Headers, PressOutsideTheOpenPanelCommitsUnchangedNames)
{
    auto staff = addStaff (3);
    staff.getTree().setProperty (lmv::sid::name, "Flute", nullptr);
    show (600, 300);
    auto& controls = header (0).getControls();
    click (controls.label);
    // Lets messages posted by the opening click run first, so a late reaction to it would show up
    // in the checks below as a closed panel or a sent message.
    ASSERT_TRUE (ov::test::runPostedMessages (2));
    ASSERT_TRUE (controls.panel.isVisible());
    EXPECT_TRUE (lumivar.product.sent.empty()); // the opening press is not outside

    click (area->getLanesArea(), { 200, 100 });
    EXPECT_FALSE (controls.panel.isVisible());
    EXPECT_EQ (lumivar.product.dataOf ("setTrackProps"), juce::StringArray ("staffIndex:3|name:Flute|shortName:"));
}

// The audio panel is 90 pixels wide against 60 for a staff, whose header gives up 30 pixels to the
// keyboard strip.
TEST_F (Headers, RenamingAnAudioTrackSendsNothing)
{
    auto audio = addAudio ("Voice");
    show (600, 300);
    auto& controls = header (0).getAudioHeader().getControls();
    click (controls.label);
    EXPECT_EQ (controls.panel.getBounds(), juce::Rectangle<int> (5, 0, 90, 78));
    controls.panel.getNameEditor().setText ("Lead vocal", false);
    controls.panel.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (ov::test::runPostedMessages (2));
    EXPECT_EQ (audio[lmv::sid::name].toString(), "Lead vocal");
    EXPECT_TRUE (lumivar.product.sent.empty());
}

TEST_F (Headers, StaffHeaderGeometryLeavesTheKeyboardStripOnTheRight)
{
    addStaff (1);
    show (600, 250);
    auto& h = header (0);
    EXPECT_EQ (h.getRollHeader().getBounds(), juce::Rectangle<int> (70, 0, 30, h.getHeight()));
    ASSERT_NE (h.getRollHeader().getKeyboard(), nullptr);
    EXPECT_EQ (h.getControls().label.getBounds(), juce::Rectangle<int> (10, 4, 60, 20));
    EXPECT_EQ (h.getControls().solo.getBounds(), juce::Rectangle<int> (8, 30, 21, 21));
    EXPECT_EQ (h.getControls().mute.getBounds(), juce::Rectangle<int> (29, 30, 21, 21));
    EXPECT_FALSE (h.getAudioHeader().isVisible());

    // A header whose track becomes an audio track shows the audio header instead.
    juce::ValueTree (h.getTrackTree()).setProperty (lmv::sid::trackType, "Audio", nullptr);
    // The ValueTree made above is a second handle to the header's own data, so the header follows
    // the change without a rebuild.
    EXPECT_TRUE (h.getAudioHeader().isVisible());
    EXPECT_FALSE (h.getControls().label.isVisible());
    EXPECT_EQ (h.getAudioHeader().getBounds(), h.getLocalBounds());
}
} // namespace
