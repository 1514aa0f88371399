#include "products/lmv/audio/lanes/AddAudioTrackDialog.h"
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
        dialog.onCreate = [this] (juce::String name) { created.add (name); };
        dialog.onCancel = [this] { ++cancels; };
    }

    void typeAndPress (const juce::String& text, int key)
    {
        editor().setText (text);
        editor().keyPressed (juce::KeyPress (key));
        ov::test::pumpFor (50); // the editor posts its Return and Escape handling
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
    EXPECT_EQ (d.editor().getHighlightedRegion(), juce::Range<int> (0, 5));
    ov::test::writeSnapshot (d.dialog.getContent().createComponentSnapshot (d.dialog.getContent().getLocalBounds()),
                             "add-audio-track-dialog.png");
}
} // namespace
