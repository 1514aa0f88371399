/*
 * Drives the dialog through its text editor, buttons and key presses, then checks the names it
 * hands out, how often it cancels and how it lays itself out. RecordingDialog turns the two
 * callbacks into a list and a counter that the tests read back. The last test goes through a
 * window's hub instead, so the typed name ends up as an audio track in the score. Tests that show
 * a window are skipped without a display.
 */
#include "RecordingLumivar.h"

#include "products/lmv/audio/lanes/AddAudioTrackDialog.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using lmv::AddAudioTrackDialog;

/** A dialog that records what its callbacks were called with. */
struct RecordingDialog
{
    RecordingDialog()
    {
        // Both callbacks capture this, so the object must stay at its address for as long as the
        // dialog can call back.
        dialog.onCreate = [this] (juce::String name) { created.add (name); };
        dialog.onCancel = [this] { ++cancels; };
    }

    // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
    void typeAndPress (const juce::String& text, int key)
    {
        editor().setText (text);
        editor().keyPressed (juce::KeyPress (key));
        ASSERT_TRUE (ov::test::runPostedMessages (2)); // the editor posts its Return and Escape handling
    }

    juce::TextEditor& editor() { return dialog.getContent().nameEditor; }

    AddAudioTrackDialog dialog;
    juce::StringArray created;
    int cancels = 0;
};

TEST (AddAudioTrackDialog, NamesAreTrimmedAndBlankMeansAudio)
{
    struct Case { juce::String typed; juce::String name; };
    for (const auto& c : { Case { "Drums", "Drums" }, Case { "   Strings  ", "Strings" }, Case { "   ", "Audio" } })
    {
        // A fresh dialog per case keeps the list to one name; a callback fired twice would show as
        // "Drums|Drums".
        RecordingDialog d;
        d.typeAndPress (c.typed, juce::KeyPress::returnKey);
        EXPECT_EQ (d.created.joinIntoString ("|"), c.name) << c.typed;
    }
    RecordingDialog d;
    d.dialog.getContent().createButton.clicked();
    EXPECT_EQ (d.created.joinIntoString ("|"), "Audio") << "Create with the default name";
    EXPECT_EQ (d.cancels, 0);
}

TEST (AddAudioTrackDialog, EscapeCancelAndCloseCreateNothing)
{
    RecordingDialog d;
    d.typeAndPress ("Drums", juce::KeyPress::escapeKey);
    d.dialog.getContent().cancelButton.clicked();
    d.dialog.closeButtonPressed();
    EXPECT_EQ (d.cancels, 3);
    EXPECT_TRUE (d.created.isEmpty());
}

TEST (AddAudioTrackDialog, LayoutKeepsTwelvePixelMargins)
{
    struct Case { int width, height; juce::Rectangle<int> editor, cancel, create; };
    // At 320 x 140 the margins leave 296 x 116, and Create starts at 320 - 12 - 90 = 218. At 150 x
    // 60 the editor gets the last 12 pixels of height, so the buttons have none, and Create keeps
    // the 126 - 90 = 36 pixels of width beside Cancel. At 20 x 20 the margins exceed the size and
    // everything collapses to an empty rectangle at 12, 12.
    const Case cases[] = {
        { 320, 140, { 12, 36, 296, 22 }, { 12, 98, 90, 30 }, { 218, 98, 90, 30 } },
        { 150, 60, { 12, 36, 126, 12 }, { 12, 48, 90, 0 }, { 102, 48, 36, 0 } },
        { 20, 20, { 12, 12, 0, 0 }, { 12, 12, 0, 0 }, { 12, 12, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        AddAudioTrackDialog::Content content;
        content.setSize (c.width, c.height);
        EXPECT_EQ (content.nameEditor.getBounds(), c.editor) << c.width;
        EXPECT_EQ (content.cancelButton.getBounds(), c.cancel) << c.width;
        EXPECT_EQ (content.createButton.getBounds(), c.create) << c.width;
    }
}

TEST (AddAudioTrackDialog, ShowingSelectsTheDefaultName)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    RecordingDialog d;
    EXPECT_EQ (d.dialog.getName(), "Add Audio Track");
    EXPECT_EQ (d.editor().getText(), "Audio");
    d.dialog.addToDesktop();
    d.dialog.centreWithSize (320, 140);
    d.dialog.setVisible (true);
    // 0 to 5 spans all of "Audio", so typing replaces the default.
    EXPECT_EQ (d.editor().getHighlightedRegion(), juce::Range<int> (0, 5));
    ov::test::writeSnapshot (d.dialog.getContent().createComponentSnapshot (d.dialog.getContent().getLocalBounds()),
                             "add-audio-track-dialog.png");
}

TEST (AddAudioTrackDialog, TheHubKeepsOneAndItsNameBecomesATrack)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    // Declared first so it is destroyed last: the window uses product and styles, and product's
    // preferences file lies in this folder.
    ov::test::ScopedTempHome home;
    ov::test::RecordingLumivar product (home.path().getChildFile ("prefs.xml"));
    product.loadSuiteScore();
    lmv::TrackStyleSvc styles;
    lmv::KeyEditorWin window (product, lmv::KeyEditorContext (product.score, &styles));
    window.setBounds (100, 100, 800, 600);
    window.setVisible (true);
    auto& hub = window.getHub();
    // Also serves below as the index of the appended track.
    const auto tracksBefore = product.score.getTrackList().getNumChildren();

    hub.showAddAudioTrackDialog();
    auto* dialog = hub.getAddAudioTrackDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isAlwaysOnTop());
    EXPECT_EQ (dialog->getContentComponent()->getWidth(), 320);
    hub.showAddAudioTrackDialog();
    EXPECT_EQ (hub.getAddAudioTrackDialog(), dialog) << "a second request fronts the open dialog";

    dialog->getContent().nameEditor.setText ("   Strings  ");
    dialog->getContent().createButton.clicked();
    // The dialog may close only once messages run, so wait for the hub to let go of it; the
    // earlier pointer is not used after this.
    ASSERT_TRUE (ov::test::runUntil ([&] { return hub.getAddAudioTrackDialog() == nullptr; }));
    ASSERT_EQ (product.score.getTrackList().getNumChildren(), tracksBefore + 1);
    const lmv::Track added (product.score.getTrackList().getChild (tracksBefore));
    EXPECT_TRUE (added.isAudio());
    EXPECT_EQ (added.getName(), "Strings");

    hub.showAddAudioTrackDialog();
    hub.getAddAudioTrackDialog()->closeButtonPressed();
    ASSERT_TRUE (ov::test::runUntil ([&] { return hub.getAddAudioTrackDialog() == nullptr; }));
    EXPECT_EQ (product.score.getTrackList().getNumChildren(), tracksBefore + 1) << "closing creates nothing";
}
} // namespace
