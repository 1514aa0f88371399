// The key-editor window and its hub over a fetched score: window settings, the frame's layout and
// buttons, dragging and resizing, and the editor's keys.
#include "RecordingLumivar.h"
#include "TestSupport.h"

#include "../gadgets/Mouse.h"
#include "../widgets/WidgetTestHelpers.h"

#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/TrackStyleSvc.h"

namespace
{
// Keeps the kind of each message in order of arrival. The fixture attaches it to the window, so
// what the window tells its listeners stays apart from what reaches the product's own appMessages.
struct AppMessages : legacy::AppMsgListener
{
    void onAppMsg (const legacy::AppMsg& message) override { kinds.push_back (message.kind); }
    std::vector<int> kinds;
};

class KeyEditorWinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here returns from SetUp and leaves the test body out, with window still null, so
        // a tear-down would have to allow for that.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        product.loadSuiteScore();
        product.tabs.clear();
        // The toolbar must find exactly this one tab when the window is built:
        // TabBarsShowLanesOnEveryStaff counts one tab and then chooses 1.
        product.tabs.add (lmv::makeAuTabConfig (1, 7, "VOL", "Red", true), lmv::AuTabSvc::maxTabs);
        window = std::make_unique<lmv::KeyEditorWin> (product, lmv::KeyEditorContext (product.score, &styles));
        window->addListener (&closeRequests);
        window->setBounds (100, 100, 800, 600);
        window->setVisible (true);
    }

    lmv::KeyEditorHub& hub() { return window->getHub(); }

    /** A new audio track with one selected clip. */
    lmv::Track selectAClip()
    {
        // Each call adds a further track, which is why the track is returned: the caller counts
        // clips on it and not over the whole score.
        lmv::Track track (product.addAudioTrack ("Voice"));
        lmv::AudioClip clip (track.addClip ("m1", 0, 256, 0, 1000, 1.0f));
        product.selection.setClipSelected (clip, true);
        return track;
    }

    static int clipsOn (const lmv::Track& track)
    {
        int count = 0;
        track.forEachClip ([&count] (lmv::AudioClip) { ++count; });
        return count;
    }

    // The order of these members matters. The product's preferences path comes from home, which
    // must exist first, and window is last so that it is destroyed first, while the product, the
    // styles and the listener it was given are still there.
    ov::test::ScopedTempHome home;
    ov::test::RecordingLumivar product { home.path().getChildFile ("prefs.xml") };
    lmv::TrackStyleSvc styles;
    AppMessages closeRequests;
    std::unique_ptr<lmv::KeyEditorWin> window;
};

TEST_F (KeyEditorWinTest, IsAFramelessSeeThroughWindowOnTopAndOffTheTaskBar)
{
    EXPECT_EQ (window->getName(), "LMV");
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_FALSE (window->isOpaque());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_TRUE (window->isOnDesktop());
    // Without a compositor the framework makes window backgrounds opaque.
    if (juce::Desktop::canUseSemiTransparentWindows())
    {
        EXPECT_EQ (window->getBackgroundColour().getAlpha(), 0);
    }
    EXPECT_EQ (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0);
    EXPECT_EQ (window->getContentComponent(), &hub());
    // Equal bounds show that neither a title bar nor a border takes room from the hub, so hub and
    // window coordinates agree.
    EXPECT_EQ (hub().getBounds(), window->getLocalBounds());
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "key-editor-window.png");
}

TEST_F (KeyEditorWinTest, ThePointerEnteringPutsTheWindowOnTopAgain)
{
    // The fixture's window is on top from the start, so the flag is taken away first; otherwise
    // the test would pass without the pointer doing anything.
    window->setAlwaysOnTop (false);
    ov::test::sendMouse (*window, { 400, 300 }, false);
    EXPECT_TRUE (window->isAlwaysOnTop());
}

TEST_F (KeyEditorWinTest, HubLaysOutItsFrameAroundTheEditor)
{
    // For a window of 800 by 600: the mini bar covers y 10 to 30, the editor starts there and runs
    // to 570 (30 + 540), as does the border (10 + 560), and the strip below takes the last 30. Its
    // right-hand buttons are 40 wide and touch: 680, 720, 760. The toolbar ends at x 770, where
    // the close button begins, so it shares its span with the maximize button at 735.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        { &hub().getResizableBorder(), { 0, 10, 800, 560 } },
        { &hub().getMiniBar(), { 0, 10, 800, 20 } },
        { &hub().getUndoButton(), { 15, 8, 20, 22 } },
        { &hub().getRedoButton(), { 38, 8, 20, 22 } },
        { hub().getKeyEditor(), { 0, 30, 800, 540 } },
        { &hub().getCloseButton(), { 770, 0, 30, 30 } },
        { &hub().getMaximizeButton(), { 735, 2, 28, 28 } },
        { &hub().getPreferencesButton(), { 760, 570, 40, 30 } },
        { &hub().getArrangementButton(), { 720, 570, 40, 30 } },
        { &hub().getAudioTrackButton(), { 680, 570, 40, 30 } },
        { &hub().getAuToolbar(), { 70, 0, 700, 30 } },
        { &hub().getVelTab(), { 70, 570, 40, 30 } },
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << bounds.toString();
    EXPECT_EQ (hub().getPreferencesButton().getButtonText(), "CFG");
}

TEST_F (KeyEditorWinTest, ClicksOnTheHubButtonsOpenTheAudioTrackDialogAndAskForTheArrangement)
{
    // The click goes to the window at the button's place on the screen and not to the button
    // itself, so a dialog that blocks the hub can stop it.
    const auto click = [this] (juce::Component& button) {
        ov::test::clickOnScreen (*window, button.getScreenBounds().getCentre());
    };
    struct Case { const char* text; const char* tip; };
    const std::pair<juce::TextButton*, Case> buttons[] = {
        { &hub().getAudioTrackButton(), { "AUD", "Add an audio track" } },
        { &hub().getArrangementButton(), { "ARR", "Show the arrangement" } },
    };
    for (const auto& [button, c] : buttons)
    {
        EXPECT_EQ (button->getButtonText(), c.text);
        EXPECT_EQ (button->getTooltip(), c.tip);
        EXPECT_TRUE (button->isShowing()) << c.text;
    }

    click (hub().getAudioTrackButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return hub().getAddAudioTrackDialog() != nullptr; }));
    EXPECT_TRUE (hub().getAddAudioTrackDialog()->isVisible());
    // The dialog is the hub's question: the hub takes no click until it is answered.
    click (hub().getArrangementButton());
    // The messages must run before the check: a click's request comes in through them, so an empty
    // list right after the click would prove nothing.
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (product.appMessages.empty()) << "the hub took a click under its question";
    hub().getAddAudioTrackDialog()->onCancel();
    ASSERT_TRUE (ov::test::runUntil ([this] { return hub().getAddAudioTrackDialog() == nullptr; }));
    click (hub().getArrangementButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! product.appMessages.empty(); }));
    // One 3 and no more: the click made under the dialog was dropped, not kept and delivered once
    // the dialog closed.
    EXPECT_EQ (product.appMessages, std::vector<int> { 3 });

    const auto scale = 3.0f;
    ov::test::writeSnapshot (hub().createComponentSnapshot (hub().getLocalBounds()), "key-editor-hub.png");
    const auto strip = hub().getAudioTrackButton().getBounds().getUnion (hub().getPreferencesButton().getBounds());
    ov::test::writeSnapshot (hub().createComponentSnapshot (strip, true, scale), "key-editor-hub-buttons.png");
}

TEST_F (KeyEditorWinTest, ReturnAndCreateInQuickSuccessionAddOneAudioTrack)
{
    const auto audioTracks = [this] {
        int count = 0;
        for (auto track : product.score.getTrackList())
            count += lmv::Track (track).isAudio() ? 1 : 0;
        return count;
    };
    hub().showAddAudioTrackDialog();
    auto* dialog = hub().getAddAudioTrackDialog();
    ASSERT_NE (dialog, nullptr);
    auto& content = dialog->getContent();
    content.nameEditor.setText ("Voice");
    // The key is handed straight to the field, so the test does not depend on keyboard focus. The
    // dialog outlives this callback, so the click that follows still reaches a live Create button.
    content.nameEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ov::test::clickOnScreen (*dialog, content.createButton.getScreenBounds().getCentre());
    ASSERT_TRUE (ov::test::runUntil ([this] { return hub().getAddAudioTrackDialog() == nullptr; }));
    ASSERT_TRUE (ov::test::runUntil ([&] { return audioTracks() > 0; }));
    ov::test::pumpFor (200); // and no second one
    EXPECT_EQ (audioTracks(), 1);
}

TEST_F (KeyEditorWinTest, ThePointerDoesNotRaiseAWindowKeptBehind)
{
    window->keepBehind (true);
    ov::test::sendMouse (*window, { 400, 300 }, false);
    ov::test::sendMouse (*window, { 410, 310 }, false);
    EXPECT_FALSE (window->isAlwaysOnTop());
    window->keepBehind (false);
    EXPECT_TRUE (window->isAlwaysOnTop());
}

TEST_F (KeyEditorWinTest, ButtonsSendUndoRedoCloseAndPreferencesAndToggleFullScreen)
{
    auto& undo = hub().getUndoButton();
    undo.mouseEnter (ov::test::mouseAt (undo, { 5, 5 }));
    EXPECT_EQ (undo.getState(), lmv::UndoRedoButton::hovered);
    undo.mouseDown (ov::test::mouseAt (undo, { 5, 5 }));
    EXPECT_EQ (undo.getState(), lmv::UndoRedoButton::pressed);
    undo.mouseUp (ov::test::mouseAt (undo, { 5, 5 }));
    EXPECT_EQ (undo.getState(), lmv::UndoRedoButton::hovered);
    // The redo button gets a press and no release, yet its request is in the list, so requests go
    // out on the press. Undo's release has added no second entry.
    hub().getRedoButton().mouseDown (ov::test::mouseAt (hub().getRedoButton(), { 5, 5 }));
    EXPECT_EQ (product.requests, juce::StringArray ({ "undo", "redo" }));

    // Close asks the window's listeners (the product) to close it; preferences go to the product.
    hub().getCloseButton().triggerClick();
    // triggerClick acts through a posted message, so nothing has happened until messages run. A
    // wait that times out is reported by the check after it.
    ov::test::runUntil ([this] { return ! closeRequests.kinds.empty(); });
    EXPECT_EQ (closeRequests.kinds, std::vector<int> { lmv::KeyEditorWin::closeRequestKind });
    EXPECT_TRUE (window->isVisible()); // only the product deletes it
    hub().getPreferencesButton().triggerClick();
    ov::test::runUntil ([this] { return ! product.appMessages.empty(); });
    EXPECT_EQ (product.appMessages, std::vector<int> { 1 });

    auto& maximize = hub().getMaximizeButton();
    // Full screen switches on the press, so two presses go there and back without a release.
    maximize.mouseDown (ov::test::mouseAt (maximize, { 5, 5 }));
    EXPECT_TRUE (window->isFullScreen());
    maximize.mouseDown (ov::test::mouseAt (maximize, { 5, 5 }));
    EXPECT_FALSE (window->isFullScreen());
}

TEST_F (KeyEditorWinTest, TabBarsShowLanesOnEveryStaff)
{
    // Reads the lane setting of each track's staff from the score tree and not from the widgets,
    // one entry per track; a staff without the setting gives an empty string.
    const auto lanes = [this] {
        juce::StringArray shown;
        for (auto track : product.score.getTrackList())
            shown.add (track.getChildWithName (lmv::sid::STAFF).getChildWithName (lmv::sid::STAFF_META_DATA)[lmv::sid::showLane].toString());
        return shown;
    };
    ASSERT_EQ (hub().getAuToolbar().getTabs().size(), 1u);
    hub().getAuToolbar().send (lmv::au::AuToolbarMsg (lmv::au::AuToolbarMsg::tabChosen, 1));
    EXPECT_EQ (product.tabs.getActiveTab(), 1);
    EXPECT_EQ (lanes(), juce::StringArray ({ "Automation", "Automation" }));

    hub().getVelTab().send ({ lmv::KeyEditorHubMsg::showVelocityLanes });
    // A staff has one showLane value, so the velocity lane takes the place of the automation lane.
    EXPECT_EQ (lanes(), juce::StringArray ({ "Velocity", "Velocity" }));
    hub().getVelTab().send ({ 3 }); // the tab's state report changes no lane
    hub().getVelTab().send ({ lmv::KeyEditorHubMsg::hideVelocityLanes });
    EXPECT_EQ (lanes(), juce::StringArray ({ "None", "None" }));
}

TEST_F (KeyEditorWinTest, AddAudioTrackDialogOpensOnceAndCreatesAfterItsCallbackReturns)
{
    hub().showAddAudioTrackDialog();
    auto* dialog = hub().getAddAudioTrackDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getContentComponent()->getWidth(), 320);
    EXPECT_TRUE (dialog->isAlwaysOnTop());
    hub().showAddAudioTrackDialog();
    EXPECT_EQ (hub().getAddAudioTrackDialog(), dialog);

    dialog->onCreate ("Voice");
    EXPECT_EQ (hub().getAddAudioTrackDialog(), dialog); // still alive inside its own callback
    ASSERT_TRUE (ov::test::runUntil ([this] { return hub().getAddAudioTrackDialog() == nullptr; }));
    EXPECT_TRUE (product.score.hasAudioTracks());

    hub().showAddAudioTrackDialog();
    hub().getAddAudioTrackDialog()->onCancel();
    EXPECT_TRUE (ov::test::runUntil ([this] { return hub().getAddAudioTrackDialog() == nullptr; }));

    // A task posted by a dialog whose hub is gone does nothing.
    const auto tracksBefore = product.score.getTrackList().getNumChildren();
    hub().showAddAudioTrackDialog();
    hub().getAddAudioTrackDialog()->onCreate ("Late");
    // The created track's task is still queued when the window takes its hub with it. From here on
    // hub() must not be called, since it goes through window.
    window.reset();
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (product.score.getTrackList().getNumChildren(), tracksBefore);
}

TEST_F (KeyEditorWinTest, MiniBarDragsTheWindowAndTheBorderStopsAt200)
{
    // Through the window's peer, with the pointer itself moved, since the dragger of a desktop
    // window reads the pointer; points are in the window as it was at the press.
    const auto drag = [this] (juce::Point<float> from, juce::Point<float> to) {
        const auto origin = window->getScreenPosition().toFloat();
        juce::Desktop::setMousePosition ((origin + from).roundToInt());
        ov::test::sendMouse (*window, from, false);
        ov::test::sendMouse (*window, from, true);
        juce::Desktop::setMousePosition ((origin + to).roundToInt());
        ov::test::sendMouse (*window, to, true);
        ov::test::sendMouse (*window, to, false);
    };
    // The pointer travels 40 right and 25 down, so the window goes from (100, 100) to (140, 125)
    // and keeps its size.
    drag ({ 300, 20 }, { 340, 45 }); // on the mini bar
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (140, 125, 800, 600));

    // The border's bottom-right corner, dragged far up and left.
    drag ({ 798, 568 }, { 98, 68 });
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (140, 125, 200, 200));
}

TEST_F (KeyEditorWinTest, KeysPlayStopClearDeleteUndoAndRedo)
{
    using K = juce::KeyPress;
    const auto ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier;
    struct Case
    {
        const char* name;
        K key;
        bool playing;
        std::vector<int> transport;
        juce::StringArray requests;
    };
    const Case cases[] = {
        { "space while stopped plays", K (K::spaceKey), false, { 3 }, {} },
        { "space while playing stops", K (K::spaceKey), true, { 4 }, {} },
        { "shift+space does nothing", K (K::spaceKey, shift, 0), false, {}, {} },
        { "ctrl+z undoes", K ('z', ctrl, 0), false, {}, { "undo" } },
        { "ctrl+y redoes", K ('y', ctrl, 0), false, {}, { "redo" } },
        { "ctrl+shift+z redoes", K ('Z', ctrl | shift, 0), false, {}, { "redo" } },
        { "z alone does nothing", K ('z'), false, {}, {} },
    };
    for (const auto& c : cases)
    {
        product.transportActions.clear();
        product.requests.clear();
        // The recording product notes the actions and starts nothing, so each row sets the
        // transport state that space decides by.
        c.playing ? product.transport.markPlaying() : product.transport.markStopped();
        // True is expected for the rows without effect as well: the window takes these keys
        // instead of passing them on.
        EXPECT_TRUE (window->keyPressed (c.key)) << c.name;
        EXPECT_EQ (product.transportActions, c.transport) << c.name;
        EXPECT_EQ (product.requests, c.requests) << c.name;
    }

    // Delete and Backspace remove selected clips; Escape clears the selection.
    for (const auto key : { K::deleteKey, K::backspaceKey })
    {
        // A new track and clip for each key, since the round before has removed its clip and
        // selection.
        const auto track = selectAClip();
        window->keyPressed (K (key, juce::ModifierKeys::shiftModifier, 0));
        EXPECT_TRUE (product.selection.hasSelection()) << "with shift nothing happens";
        EXPECT_EQ (clipsOn (track), 1) << "with shift nothing happens " << key;
        window->keyPressed (K (key));
        EXPECT_FALSE (product.selection.hasSelection()) << key;
        EXPECT_EQ (clipsOn (track), 0) << "the clip was removed " << key;
    }
    const auto track = selectAClip();
    window->keyPressed (K (K::escapeKey));
    EXPECT_FALSE (product.selection.hasSelection());
    EXPECT_EQ (clipsOn (track), 1) << "Escape keeps the clip";
}

TEST_F (KeyEditorWinTest, KeysGoToATextFieldThatHasTheFocus)
{
    juce::TextEditor field;
    // The field is a local object and goes before the window does; a JUCE component takes itself
    // out of its parent when destroyed, so the editor keeps no stale child.
    hub().getKeyEditor()->addAndMakeVisible (field);
    field.setBounds (0, 0, 100, 20);
    window->toFront (true);
    // Without a window manager the window takes the focus once it is mapped; grab until it has.
    const auto focused = ov::test::runUntil ([&] {
        field.grabKeyboardFocus();
        return field.hasKeyboardFocus (false);
    });
    if (! focused)
        GTEST_SKIP() << "the window never got the keyboard focus on this display";
    // With the transport stopped, a space that got past the field would show as an action, and
    // ctrl+z as an undo request: both keys act in the test above.
    product.transport.markStopped();
    for (const auto& key : { juce::KeyPress (juce::KeyPress::spaceKey), juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0) })
        window->keyPressed (key);
    EXPECT_TRUE (product.transportActions.empty());
    EXPECT_TRUE (product.requests.isEmpty());
}
} // namespace
