// The arrangement window and view over a small score: its rows, where its blocks lie and how they
// follow the score, and the camera the product keeps in its state file.
#include "ProductUnderKit.h"
#include "TestSupport.h"
#include "../widgets/WidgetTestHelpers.h"

#include "products/lmv/editor/shell/ArrangementWin.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/LmvStateFiles.h"

#include <gtest/gtest.h>

namespace
{
using namespace lmv;

// Ticks in a 4/4 bar, so a quarter note is 256 and a 3/4 bar 768.
constexpr int barTicks = 1024;

/** Six 4/4 bars; staves 1 ("Flute", notes in bars 2 and 5), 2 ("Oboe", a note in bar 1) and 3
    ("Cello", none), and an audio track between them. */
struct SmallScore
{
    SmallScore()
    {
        for (int id = 1; id <= 6; ++id)
        {
            score.getOrCreateBar (id);
            score.setBarLength (id, barTicks);
        }
        addStaff (1, "Flute");
        // The audio track sits between the staves on purpose: it gets no row, so from here on a
        // row number and a position in the track list differ. Row 1 is staff 2, although track 1
        // is the audio track.
        score.getTrackList().appendChild (Track::makeAudioTrack ("Voice").getTree(), nullptr);
        addStaff (2, "Oboe");
        addStaff (3, "Cello");
        // The arguments begin with bar id, start tick within the bar, pitch and length. Tests
        // below count on this order: the flute's note 0 is in bar 2, while notes 1 and 2 share bar
        // 5.
        staff (1).addNote (2, 0, 60, 256, 0);
        staff (1).addNote (5, 512, 62, 256, 0);
        staff (1).addNote (5, 768, 64, 256, 0);
        staff (2).addNote (1, 0, 67, 1024, 0);
    }

    // The returned Staff refers to the same tree that was put into the score, so notes added
    // through it later show up there.
    Staff addStaff (int id, const char* name)
    {
        juce::ValueTree tree (sid::STAFF);
        tree.setProperty (sid::id, id, nullptr);
        tree.setProperty (sid::name, name, nullptr);
        score.getTrackList().appendChild (Track::makeStaffTrack (Staff (tree)).getTree(), nullptr);
        return Staff (tree);
    }

    // Looks the staff up again at every call, so it also finds a staff that was put in under the
    // same id.
    Staff staff (int id) { return Staff (score.findStaff (id)); }

    Score score { juce::ValueTree (sid::SCORE) };
    TrackStyleSvc styles;
    juce::ValueTree arrangementState { sid::ARRANGEMENT_STATE };
};

struct ArrangementView : ::testing::Test, SmallScore
{
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the bodies can use window without
        // checking it for null.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        window = std::make_unique<ArrangementWin> (ArrangementContext (score, arrangementState, &styles));
        window->setVisible (true);
    }

    arr::TracksArea& tracks() { return window->getArrangement().getTracksArea(); }
    ClipLane& lane (int row) { return tracks().getLanes().getRow (row); }
    // Lists the bar ids in the order of the lane's blocks, so a comparison with a vector checks
    // their order and number as well.
    std::vector<int> blockBars (int row)
    {
        std::vector<int> ids;
        for (const auto& clip : lane (row).getClips())
            ids.push_back (clip->getBarId());
        return ids;
    }
    // Changes to notes reach the blocks only once the message loop has run. Camera moves, bar
    // lengths, and rows coming or going apply at once, which is why the tests call this after some
    // edits and not after others.
    void settle() { ov::test::pumpFor (30); }

    // Declared in the derived struct, so it is destroyed before the SmallScore base and never
    // outlives the score, styles and state it was given.
    std::unique_ptr<ArrangementWin> window;
};

TEST_F (ArrangementView, OneRowPerStaffAndOneBarWideBlockPerBarWithNotes)
{
    EXPECT_EQ (window->getName(), "Arrangement");
    EXPECT_EQ (window->getLocalBounds(), juce::Rectangle<int> (0, 0, 900, 600));
    auto& headers = tracks().getHeaders();
    auto& lanes = tracks().getLanes();
    EXPECT_EQ (headers.getBounds(), juce::Rectangle<int> (0, 0, 100, 600));
    // Three rows for four tracks: the audio track has none. The assertion also guards the row
    // indexes used below.
    ASSERT_EQ (headers.getNumRows(), 3);
    ASSERT_EQ (lanes.getNumRows(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // Rows are 20 pixels high with a gap of 1 between them, hence the step of 21; the third
        // one starts at 42.
        EXPECT_EQ (headers.getRow (i).getBounds(), juce::Rectangle<int> (0, 21 * i, 100, 20)) << i;
        EXPECT_EQ (lanes.getRow (i).getBounds(), juce::Rectangle<int> (0, 21 * i, 800, 20)) << i;
    }
    EXPECT_EQ (lanes.getRow (1).getStaffId(), 2);
    EXPECT_EQ (blockBars (0), (std::vector<int> { 2, 5 }));
    EXPECT_EQ (blockBars (1), std::vector<int> { 1 });
    EXPECT_TRUE (blockBars (2).empty());

    // At the default zoom a 4/4 bar is 160 px; the block covers it whatever the notes' positions.
    const auto bar5 = lane (0).getClips()[1]->getBounds();
    // 1024 ticks * 0.15625 are 160 pixels, and the four bars before bar 5 put its left edge at
    // 640.
    EXPECT_EQ (bar5, juce::Rectangle<float> (640.0f, 0.0f, 160.0f, 20.0f));

    const auto image = window->createComponentSnapshot (window->getLocalBounds());
    ov::test::writeSnapshot (image, "arrangement-window.png");
    const auto flute = styles.getStyle (staff (1)).colour;
    // The headers take the first 100 pixels. 720 is the middle of bar 5, which runs from 640 to
    // 800 in the lane, and 400 is the middle of bar 3.
    EXPECT_EQ (image.getPixelAt (100 + 720, 10), flute);
    EXPECT_NE (image.getPixelAt (100 + 400, 10), flute); // bar 3 has no note
}

TEST_F (ArrangementView, TheCameraMovesAndScalesTheBlocks)
{
    struct Case
    {
        float zoomX;
        int scrollX;
        juce::Rectangle<float> bar2;
    };
    // A block's left edge is (bar start - scrollX) * zoomX, so the scroll position is in ticks,
    // not pixels. For bar 2, which starts at tick 1024, the last case gives (1024 - 1536) * 0.25 =
    // -128, with a width of 1024 * 0.25 = 256.
    const Case cases[] = {
        { 0.15625f, 0, { 160.0f, 0.0f, 160.0f, 20.0f } },
        { 0.5f, 0, { 512.0f, 0.0f, 512.0f, 20.0f } },
        { 0.5f, 1024, { 0.0f, 0.0f, 512.0f, 20.0f } },
        { 0.25f, 1536, { -128.0f, 0.0f, 256.0f, 20.0f } },
    };
    // The fixture hands over an empty state tree; the camera node is there because building the
    // window adds it.
    auto camera = arrangementState.getChildWithName (sid::CAMERA_STATE);
    ASSERT_TRUE (camera.isValid());
    for (const auto& c : cases)
    {
        camera.setProperty (sid::zoomX, c.zoomX, nullptr);
        camera.setProperty (sid::scrollX, c.scrollX, nullptr);
        // Read without settling first: the blocks have to be in place as soon as the properties
        // are set.
        EXPECT_EQ (lane (0).getClips()[0]->getBounds(), c.bar2) << c.zoomX << " " << c.scrollX;
    }
}

TEST_F (ArrangementView, BlocksFollowNotesAndBars)
{
    auto flute = staff (1);
    auto notes = flute.getNoteList();

    // The last note of bar 5 goes: its block goes with it; bar 2 keeps its block object.
    const auto* bar2Block = lane (0).getClips()[0].get();
    // Note 1 is still in bar 5 after this, so the block must stay until that one is removed too.
    notes.removeChild (2, nullptr);
    settle();
    EXPECT_EQ (blockBars (0), (std::vector<int> { 2, 5 }));
    notes.removeChild (1, nullptr);
    settle();
    EXPECT_EQ (blockBars (0), std::vector<int> { 2 });
    // The address is compared to show that the block was kept and not built anew with the same bar
    // id.
    EXPECT_EQ (lane (0).getClips()[0].get(), bar2Block);

    // A note moved to another bar moves the block.
    notes.getChild (0).setProperty (sid::barId, 4, nullptr);
    settle();
    EXPECT_EQ (blockBars (0), std::vector<int> { 4 });

    // A longer bar before it pushes the block right.
    EXPECT_EQ (lane (0).getClips()[0]->getBounds().getX(), 3 * 160.0f);
    // Bar 4 started after three bars of 160 pixels. With bar 3 doubled to 2048 ticks, 160 + 160 +
    // 320 = 640 pixels lie before it.
    score.setBarLength (3, 2048);
    EXPECT_EQ (lane (0).getClips()[0]->getBounds().getX(), 4 * 160.0f);

    // A note in a bar the score lacks makes no block.
    flute.addNote (42, 0, 60, 256, 0);
    settle();
    EXPECT_EQ (blockBars (0), std::vector<int> { 4 });
}

TEST_F (ArrangementView, ReplacedBarsAreShownAndNotTheirOldCopies)
{
    // A refresh replaces every bar with a new one of the same id; here the new bars are 3/4.
    score.getBarList().removeAllChildren (nullptr);
    // The ids stay the same, so a view that went by ids alone would not notice the change and
    // would go on using the lengths of the old bars.
    for (int id = 1; id <= 6; ++id)
    {
        score.getOrCreateBar (id);
        score.setBarLength (id, 768);
    }
    settle();
    ASSERT_EQ (blockBars (0), (std::vector<int> { 2, 5 }));
    // 768 ticks at the default zoom are 120 pixels, so bar 5 now starts at 480.
    EXPECT_EQ (lane (0).getClips()[1]->getBounds(), juce::Rectangle<float> (4 * 120.0f, 0.0f, 120.0f, 20.0f));
    // A matching id is not enough: the block has to refer to the bar that is in the score now.
    EXPECT_EQ (lane (0).getClips()[1]->getBar(), score.findBar (5));
}

TEST_F (ArrangementView, StavesComingAndGoingRebuildOnlyTheirRows)
{
    // These addresses are kept to see which rows survive. Adding a staff at the end must leave the
    // lanes, blocks and headers of the others as the same objects.
    auto* fluteLane = &lane (0);
    const auto* fluteBlock = lane (0).getClips()[0].get();
    auto* celloHeader = &tracks().getHeaders().getRow (2);

    auto horn = addStaff (4, "Horn");
    horn.addNote (3, 0, 55, 256, 0);
    // The row is there at once, while the block for its note is checked only after settling.
    ASSERT_EQ (tracks().getLanes().getNumRows(), 4);
    EXPECT_EQ (&lane (0), fluteLane);
    EXPECT_EQ (lane (0).getClips()[0].get(), fluteBlock);
    EXPECT_EQ (&tracks().getHeaders().getRow (2), celloHeader);
    EXPECT_EQ (lane (3).getBounds().getY(), 63);
    settle();
    EXPECT_EQ (blockBars (3), std::vector<int> { 3 });

    // The rows below have to move up: the oboe's lane becomes row 0 and its top edge goes from 21
    // to 0.
    score.getTrackList().removeChild (0, nullptr); // the flute's track
    ASSERT_EQ (tracks().getLanes().getNumRows(), 3);
    EXPECT_EQ (tracks().getHeaders().getNumRows(), 3);
    EXPECT_EQ (lane (0).getStaffId(), 2);
    EXPECT_EQ (lane (0).getBounds().getY(), 0);

    // Taking out the whole list, rather than its tracks one by one, must clear the rows as well.
    score.getTree().removeChild (score.getTrackList(), nullptr);
    EXPECT_EQ (tracks().getLanes().getNumRows(), 0);
    EXPECT_EQ (tracks().getHeaders().getNumRows(), 0);
}

TEST_F (ArrangementView, AStaffReplacedUnderItsIdShowsTheNewNotes)
{
    juce::ValueTree tree (sid::STAFF);
    tree.setProperty (sid::id, 1, nullptr);
    tree.setProperty (sid::name, "Flute 2", nullptr);
    Staff (tree).addNote (6, 0, 60, 256, 0);
    // For a moment two staves share id 1. The new track goes in at 0 and pushes the old one to 1,
    // so the next line removes the old one; the row must then belong to the staff that stayed.
    score.getTrackList().addChild (Track::makeStaffTrack (Staff (tree)).getTree(), 0, nullptr);
    score.getTrackList().removeChild (1, nullptr); // the old flute's track
    settle();
    ASSERT_EQ (tracks().getLanes().getNumRows(), 3);
    EXPECT_EQ (blockBars (0), std::vector<int> { 6 });
    EXPECT_EQ (tracks().getHeaders().getRow (0).getStaff().getName(), "Flute 2");
}

TEST_F (ArrangementView, ANarrowWindowGivesTheHeadersEverything)
{
    // The headers normally take 100 pixels, more than the window now has. They shrink to 80 and
    // the lanes get 0, not a negative width.
    window->setSize (80, 300);
    EXPECT_EQ (tracks().getHeaders().getWidth(), 80);
    EXPECT_EQ (tracks().getLanes().getWidth(), 0);
}

/** The product as the kit holds it, with its arrangement window shown. */
struct ProductArrangement : ::testing::Test
{
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        product->showArrangement();
    }
    // Needs an existing arrangement window, so it is called only after showArrangement, here and
    // for the second product below.
    LanesArea& lanesOf (Lumivar& p) { return p.getArrangementWin()->getArrangement().getTracksArea().getLanes(); }

    // The temporary home comes before the kit, so the product finds it in place when it starts and
    // is gone before it is removed.
    ov::test::ScopedTempHome home;
    ov::test::ProductUnderKit kit;
    Lumivar* product = &kit.create();
};

TEST_F (ProductArrangement, OneWindowShownAgainAndItsCameraKeptInTheStateFile)
{
    auto* window = product->getArrangementWin();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());

    // Closing only hides the window; the same object is expected when it is shown again.
    window->closeButtonPressed();
    EXPECT_FALSE (window->isVisible());
    product->showArrangement();
    EXPECT_EQ (product->getArrangementWin(), window);
    EXPECT_TRUE (window->isVisible());

    // This is a handle to the product's own camera node, so setting properties on it changes the
    // state that gets saved.
    auto camera = lanesOf (*product).getContext().laneContext.cameraState;
    camera.setProperty (sid::zoomX, 0.5f, nullptr);
    camera.setProperty (sid::scrollX, 2048, nullptr);
    const auto stateFile = product->getTempFolder().getChildFile (LmvStateFiles::stateFileName);
    // Ends the product, after which its state file must be complete. The path is fetched
    // beforehand because neither product nor window may be used from here on.
    kit.manager.clear();

    const auto saved = juce::ValueTree::fromXml (stateFile.loadFileAsString());
    const auto savedCamera = saved.getChildWithName (sid::ARRANGEMENT_STATE).getChildWithName (sid::CAMERA_STATE);
    // 0.5 can be stored exactly as a float, so it can be compared directly after its way through
    // the text.
    EXPECT_EQ ((float) savedCamera[sid::zoomX], 0.5f) << stateFile.loadFileAsString();
    EXPECT_EQ ((int) savedCamera[sid::scrollX], 2048);

    // A second product in the same home starts from the file the first one left behind.
    auto& again = kit.create();
    again.showArrangement();
    const auto restored = lanesOf (again).getContext().laneContext.cameraState;
    EXPECT_EQ ((float) restored[sid::zoomX], 0.5f);
}
TEST_F (ProductArrangement, FollowsTheProductsScoreAcrossFetches)
{
    auto& lanes = lanesOf (*product);
    EXPECT_EQ (lanes.getNumRows(), 0);

    // A fetch replaces every bar, track and staff with new trees; the view must show the new ones.
    const auto frame = juce::JSON::parse (juce::File (OV_SOURCE_DIR "/tests/lmvplugin/scores/suite-frame.json").loadFileAsString());
    // The second round matters most: by then the view holds trees from the first fetch, and all of
    // them are replaced.
    for (int fetch = 1; fetch <= 2; ++fetch)
    {
        SCOPED_TRACE (fetch);
        // The reader writes straight into the product's score, so the view learns of the change
        // only through the score itself.
        ScoreReader reader (*product->getScore());
        ASSERT_TRUE (reader.read (frame, ScoreReader::fullRead)) << reader.getLastError();
        ov::test::pumpFor (30);
        ASSERT_EQ (lanes.getNumRows(), 2);
        // The cello's bar 3 holds only a note written as a command text; it counts as a note.
        const std::vector<int> expected[] = { { 1, 2, 4 }, { 1, 3 } };
        for (int row = 0; row < 2; ++row)
        {
            std::vector<int> shown;
            for (const auto& clip : lanes.getRow (row).getClips())
            {
                shown.push_back (clip->getBarId());
                // Checks the bar itself and not only its id, since a block left from the earlier
                // fetch would carry the right id too.
                EXPECT_EQ (clip->getBar(), product->getScore()->findBar (clip->getBarId()));
            }
            EXPECT_EQ (shown, expected[row]) << row;
            // Staff ids count from 1 and rows from 0.
            EXPECT_EQ (lanes.getRow (row).getStaff().getTree(), product->getScore()->findStaff (row + 1));
        }
    }
}
} // namespace

namespace
{
// Goes the way a user does, with clicks at screen positions, from the editor's hub to the new
// audio track and the arrangement window.
TEST (ProductFromTheEditor, HubButtonsAddAnAudioTrackAndShowTheArrangementOverTheEditor)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    ov::test::ScopedTempHome home;
    ov::test::ProductUnderKit kit;
    auto& product = kit.create();
    product.openKeyEditor();
    ASSERT_NE (product.getKeyEditorWin(), nullptr);
    product.getKeyEditorWin()->setBounds (100, 100, 800, 600);
    // The window is asked for again at each look: the product owns it.
    const auto click = [&] (juce::Component& window, juce::Component& button) {
        ov::test::clickOnScreen (window, button.getScreenBounds().getCentre());
    };
    const auto hub = [&]() -> KeyEditorHub& { return product.getKeyEditorWin()->getHub(); };

    click (*product.getKeyEditorWin(), hub().getAudioTrackButton());
    // The dialog does not have to be there when the click returns, so the test runs the message
    // loop until it appears. The same goes for the new track and the arrangement window below.
    ASSERT_TRUE (ov::test::runUntil ([&] { return hub().getAddAudioTrackDialog() != nullptr; }));
    auto* dialog = hub().getAddAudioTrackDialog();
    click (*dialog, dialog->getContent().createButton);
    ASSERT_TRUE (ov::test::runUntil ([&] { return product.getScore()->hasAudioTracks(); }));
    // The new track must not stay in memory only: the kit's list of called methods has to show
    // that the score's metadata was sent to be stored.
    EXPECT_TRUE (kit.methods.contains ("storeScoreMetadata")) << kit.methods.joinIntoString (",");

    click (*product.getKeyEditorWin(), hub().getArrangementButton());
    ASSERT_TRUE (ov::test::runUntil ([&] { return product.getArrangementWin() != nullptr && product.getArrangementWin()->isVisible(); }));
    // Staying on top keeps the arrangement in front of the editor, which remains open behind it.
    EXPECT_TRUE (product.getArrangementWin()->isAlwaysOnTop());
    EXPECT_TRUE (product.getKeyEditorWin()->isVisible());
}
} // namespace
